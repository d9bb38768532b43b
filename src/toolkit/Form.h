#pragma once

#include <QFont>
#include <QMainWindow>

#include <functional>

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

    // "MS Sans Serif" at 8 points for 96 dpi; where the desktop lacks it,
    // fontconfig falls back to its sans serif.
    static QFont FormFont();

protected:
    // Binds a control's signal to one of this window's event handlers. The
    // handler runs under the application's exception handling right where it
    // is called, so an exception it raises never unwinds through the
    // toolkit's own code.
    template <class Sender, class Signal, class Window>
    void OnEvent(Sender* sender, Signal signal, void (Window::*handler)())
    {
        auto* window = static_cast<Window*>(this);
        connect(sender, signal, this,
                [window, handler] { RunHandler([&] { (window->*handler)(); }); });
    }
    template <class Sender, class Signal, class Handler>
    void OnEvent(Sender* sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this, [handler] { RunHandler(handler); });
    }

    // To be called by each window once its stored layout is set up: places
    // the window and, for a dialog frame, fixes its client size.
    void ApplyStoredFrame();

    // The main window's close request ends the application; any other
    // window is only hidden.
    void closeEvent(QCloseEvent* event) override;

private:
    static void RunHandler(const std::function<void()>& handler);

    TBorderStyle FBorderStyle;
};
