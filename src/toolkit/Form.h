#pragma once

#include <QMainWindow>

class QCloseEvent;

// How a window is framed: the main window has an ordinary resizable frame,
// the secondary windows a fixed dialog frame with a caption and close box.
enum class TBorderStyle { bsSizeable, bsDialog };

// Base of every window. Controls live on the central widget, which is the
// client area; the layout is stored in the window's Designer form.
class TForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm(TBorderStyle borderStyle = TBorderStyle::bsSizeable);

    bool Visible() const { return isVisible(); }
    // true shows the window in its normal state and activates it; false hides
    // it. Setting the value it already has does nothing, so a visible window
    // covered by another one is not raised.
    void SetVisible(bool value);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    TBorderStyle BorderStyle() const { return FBorderStyle; }

protected:
    // To be called by each window once its stored layout is set up: places
    // the window and, for a dialog frame, fixes its client size.
    void ApplyStoredFrame();

    // The main window's close request ends the application; any other
    // window is only hidden.
    void closeEvent(QCloseEvent* event) override;

private:
    TBorderStyle FBorderStyle;
};
