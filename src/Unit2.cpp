// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit2.h"

#include "ui_Unit2.h"

#include "Accessibility.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRect>

TForm2* Form2 = nullptr;

namespace {

// Paints a picture label's pixmap from its top-left corner, widened by
// nearest neighbour to the window's text size and the desktop's scale:
// QLabel would smooth the coin into a blur, this keeps its hard pixel edges.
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
        const QPixmap coin = image->pixmap();
        const auto* form = qobject_cast<const TForm*>(image->window());
        const QSize size = TStoredLayout::Scaled(coin.size(), form ? form->TextSize() : 1);
        painter.drawPixmap(QRect(QPoint(0, 0), size), coin, coin.rect());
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
