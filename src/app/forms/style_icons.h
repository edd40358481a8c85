#pragma once
#include <QIcon>
#include <QStyle>

// The style's standard icon for `pm`, whose pictures are read only when the
// icon is first drawn, and then only the one size drawn.
//
// A standard icon made by the style reads and decodes every picture of it at
// once (up to 128 pixels), which for the main window's dozen buttons is a good
// part of the program's start. Where the style's pictures are the built-in
// files listed here, this icon reads the same files lazily and draws the same
// pixels: without an icon theme, and under a theme that lacks the icon (as
// the fallback theme of a session without a desktop does). Otherwise (the
// theme has the icon, a file not found, an icon not listed) it is the
// style's own icon.
QIcon Lazy_Standard_Icon(const QStyle *style, QStyle::StandardPixmap pm);

// True when no icon theme the icon loader would search can have an icon
// `name` (nor the shorter names it falls back to, "a-b-c" to "a-b" to "a"),
// as told by the themes' icon caches alone, without reading the themes'
// indexes. False when that cannot be told so (a theme folder without a
// trusted cache, a cache that lists one of the names, a picture of that name
// outside the themes): the loader must then be asked.
bool Icon_Themes_Surely_Lack(const QString &name);
