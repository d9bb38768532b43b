// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardsticks for the game's start-up: a Qt program that shows one empty
// window of the main window's stored client size and does nothing else, or
// with --text the same window with one line of text in it, which is the
// least a window pays for drawing any text (the font stack).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.move(214, 116);
    window.resize(286, 323);
    if (withText)
        (new QLabel(QStringLiteral("Tikmar"), &window))->move(16, 16);
    window.show();
    return QApplication::exec();
}
