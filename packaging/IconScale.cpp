// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Enlarges the application icon for the desktop's icon theme by repeating
// every pixel: the icon is pixel art, and a smoothing filter would blur it.
//
//   tikmar_iconscale <source image> <size> <target png>

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

int Fail(const char* message, const char* detail)
{
    std::fprintf(stderr, "tikmar_iconscale: %s%s\n", message, detail);
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return Fail("usage: tikmar_iconscale <source image> <size> <target png>", "");

    const QString source = QString::fromLocal8Bit(argv[1]);
    bool isNumber = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
    const QString target = QString::fromLocal8Bit(argv[3]);

    const QImage icon(source);
    if (icon.isNull())
        return Fail("cannot read ", argv[1]);
    if (!isNumber || size < icon.width() || size % icon.width() != 0
        || icon.width() != icon.height())
        return Fail("the size must be a whole multiple of the square source: ", argv[2]);

    // Qt::FastTransformation is nearest neighbour: each source pixel becomes
    // a block of identical pixels.
    const QImage scaled = icon.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!scaled.save(target, "PNG"))
        return Fail("cannot write ", argv[3]);
    return EXIT_SUCCESS;
}
