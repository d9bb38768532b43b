// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

class QAbstractSlider;
class QWidget;

// What the windows tell assistive technologies beyond what Qt's own widgets
// say, for a screen reader such as Orca to read the game aloud:
// - a window says whether it is the main window, a dialog or an alert, and
//   a dialog or alert is read whole when it appears (its description, or
//   its labels);
// - an edit box says its name and text, not the selection that Tab puts on
//   it (which a screen reader would read again, and cut short);
// - a slider can count its positions as a person does, from one;
// - pictures shown side by side can be one picture with one name;
// - a window can make announcements (TAnnouncer).
namespace Accessibility {

// A description a control is to have, held while the control has the focus
// (TForm::Describe): the slider's interface tells it as the control's own.
inline constexpr const char* HeldDescription = "tikmarHeldDescription";

// Installs the interfaces above; the application object does it before any
// window exists.
void Install();

// The slider's positions are spoken from 1 up rather than from its minimum.
void CountFromOne(QAbstractSlider* slider);

// `whole` stands for itself and `parts` together: it covers their joint
// area and keeps its own accessible name; the parts are left out.
void PresentAsOnePicture(QWidget* whole, const QList<QWidget*>& parts);

// A decoration the window draws (a frame): left out, as a desktop's own
// decorations are.
void LeaveOut(QWidget* decoration);

}  // namespace Accessibility
