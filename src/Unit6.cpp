// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit6.h"

#include "ui_Unit6.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QPushButton>

#include <algorithm>

TForm6* Form6 = nullptr;

namespace {

bool TextsFit(const QList<QLabel*>& labels, const QFont& font, int clientWidth)
{
    const QFontMetrics metrics(font);
    return std::all_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->x() + metrics.horizontalAdvance(label->text()) <= clientWidth;
    });
}

// The labels size themselves to their text, as they did in the font the
// layout was drawn for. A fallback font may be wider: the labels then grow
// from their stored left and top, and where a line would run past the
// window's right edge all of them take the same narrower face.
void FitLabelsToText(const QList<QLabel*>& labels, int clientWidth)
{
    QFont font = labels.first()->font();
    if (!TextsFit(labels, font, clientWidth)) {
        for (const int stretch : {QFont::SemiCondensed, QFont::Condensed, QFont::ExtraCondensed,
                                  QFont::UltraCondensed}) {
            font.setStretch(stretch);
            if (TextsFit(labels, font, clientWidth))
                break;
        }
        for (QLabel* label : labels)
            label->setFont(font);
    }
    for (QLabel* label : labels) {
        const QSize text = label->sizeHint();
        label->resize(std::max(label->width(), std::min(text.width(), clientWidth - label->x())),
                      std::max(label->height(), text.height()));
    }
}

}  // namespace

TForm6::TForm6() : TForm(TBorderStyle::bsDialog), ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
    ApplyStoredFrame();
    // Orca reads every line of an alert as it appears; of a dialog, only
    // the lines of three words or more, which would leave out the title.
    SetAccessibleRole(QAccessible::AlertMessage);
    OnEvent(ui->Button1, &QPushButton::clicked, &TForm6::Button1Click);
}

TForm6::~TForm6() = default;

void TForm6::showEvent(QShowEvent* event)
{
    // Measured at the first showing, not at start-up: most games never open
    // the help, and measuring loads the fonts.
    if (!FLabelsFitted)
        FitLabels(width());
    TForm::showEvent(event);
}

void TForm6::StoredLayoutScaled(QSize size)
{
    // At a new text size the labels stand at their scaled places again, in
    // the application's font, and are fitted anew: now if the help is
    // showing, else at its next showing.
    if (!FLabelsFitted)
        return;
    for (QLabel* label : Labels())
        label->setFont(QFont());
    FLabelsFitted = false;
    if (isVisible())
        FitLabels(size.width());
}

void TForm6::FitLabels(int clientWidth)
{
    FitLabelsToText(Labels(), clientWidth);
    FLabelsFitted = true;
}

QList<QLabel*> TForm6::Labels() const
{
    return {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7};
}

void TForm6::Button1Click()
{
    Form6->SetVisible(false);
}
