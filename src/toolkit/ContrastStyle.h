// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>

// The desktop's style (Fusion, Breeze, whatever -style or QT_STYLE_OVERRIDE
// name), with the four things it may draw too faintly for the player to
// see held to WCAG's contrast ratios:
// - a disabled push button's caption, readable at 4.5:1: the game-over
//   message is a disabled button's caption ("Prohral jste !");
// - the keyboard focus, a 2-pixel ring of 3:1 on push buttons, edit boxes
//   and sliders, drawn from the moment a window is shown rather than after
//   the first key press, as Qt's styles draw it;
// - the frame of an edit box, 3:1 against the window and the box;
// - a slider's groove, handle and tick marks, edged and drawn at 3:1
//   against the window and the handle's face (Fusion's are lost on black).
// Every colour is derived from the palette of the control being drawn, at
// the time it is drawn, so a palette the desktop changes while the game
// runs is followed with the repaint Qt makes for it.
class TContrastStyle final : public QProxyStyle {
    Q_OBJECT

public:
    // Over the style the application would otherwise have.
    TContrastStyle() = default;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};
