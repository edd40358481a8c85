/*
 * Opens an IPv4 UDP socket through the system calls and binds it to the given port on all local
 * addresses.
 */
#include "common/udp_port.h"

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int Open_UDP_Port(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(port);
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&any), sizeof any) < 0) {
        // errno is saved because close may overwrite it, so the caller sees bind's reason.
        const int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    return fd;
}
