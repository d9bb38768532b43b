// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit2.h"

#include "ui_Unit2.h"

#include "Accessibility.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

TForm2* Form2 = nullptr;

namespace {

// Paints a picture label's pixmap unscaled from its top-left corner, widened
// to the desktop's scale by nearest neighbour: QLabel would smooth the coin
// into a blur on a scaled desktop, this keeps its hard pixel edges.
class TCrispPixmapPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* image = static_cast<QLabel*>(watched);
        QPainter painter(image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(QPointF(0, 0), image->pixmap());
        return true;
    }
};

}  // namespace

TForm2::TForm2() : TForm(TBorderStyle::bsDialog), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    ApplyStoredFrame();
    SetAccessibleRole(QAccessible::AlertMessage);
    auto* coinPainter = new TCrispPixmapPainter(this);
    const QList<QLabel*> coins = ui->centralwidget->findChildren<QLabel*>();
    for (QLabel* image : coins)
        image->installEventFilter(coinPainter);
    // To a screen reader the band of coins is one picture.
    Accessibility::PresentAsOnePicture(ui->Image1, {coins.begin() + 1, coins.end()});
    NameCoins();
    OnEvent(ui->Button1, &QPushButton::clicked, &TForm2::Button1Click);
}

TForm2::~TForm2() = default;

void TForm2::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange)
        NameCoins();
    TForm::changeEvent(event);
}

void TForm2::NameCoins()
{
    ui->Image1->setAccessibleName(QStringLiteral("Zlaté mince za %1").arg(Caption()));
}

void TForm2::Button1Click()
{
    Form2->SetVisible(false);
}
