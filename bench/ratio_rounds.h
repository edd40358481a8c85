#pragma once
// Rounds of a benchmark against its reference: each round runs the reference
// and the measured operation one after the other (A, B, A, B, ...) and keeps
// their ratio; the figure is the median of the per-round ratios, printed with
// their spread and the goal it is held to. Times are processor time, which a
// loaded machine disturbs far less than elapsed time.
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <sys/resource.h>
#include <time.h>
#include <vector>

// Processor time of the whole process (every thread), in milliseconds.
inline double Process_Cpu_Ms()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Processor time (user and system) of a finished child, in milliseconds.
inline double Rusage_Cpu_Ms(const rusage &r)
{
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// Processor time of f(), in milliseconds.
template <class F> double Cpu_Ms(F &&f)
{
    const double t0 = Process_Cpu_Ms();
    f();
    return Process_Cpu_Ms() - t0;
}

class Ratio_Rounds {
public:
    void Add(double measured, double reference)
    {
        measured_.push_back(measured);
        ratios_.push_back(reference > 0 ? measured / reference : 0.0);
    }
    static double Median(std::vector<double> v)
    {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double Ratio() const { return Median(ratios_); }
    double Measured_Ms() const { return Median(measured_); }

    // "<what>  <median ms>  ratio <median> (<lowest>..<highest>)  goal <= <goal> held|MISSED";
    // a goal of 0: none.
    void Print(QTextStream &out, const QString &what, double goal) const
    {
        if (ratios_.empty())
            return;
        const auto [lo, hi] = std::minmax_element(ratios_.begin(), ratios_.end());
        out << QStringLiteral("%1 %2 ms  ratio %3 (%4..%5)")
                        .arg(what, -44)
                        .arg(Measured_Ms(), 8, 'f', 1)
                        .arg(Ratio(), 5, 'f', 2)
                        .arg(*lo, 0, 'f', 2)
                        .arg(*hi, 0, 'f', 2);
        if (goal > 0)
            out << QStringLiteral("  goal <= %1 %2").arg(goal, 0, 'f', 1).arg(Ratio() <= goal ? "held" : "MISSED");
        out << '\n';
    }

private:
    std::vector<double> measured_;
    std::vector<double> ratios_;
};
