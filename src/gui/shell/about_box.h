#pragma once
// The About box, which is also the optional splash screen.
#include <QDialog>
#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <functional>

class QCheckBox;

namespace velmora::gui {

// The program-wide splash setting, "Settings"/"SplashScreen".
bool SplashSetting();
void ReadSplashSetting();
void WriteSplashSetting(bool on);

class AboutBoxDlg;

// The box itself, filled from the AboutBoxDlg's texts: the About box, or the
// splash screen without its links, check box and OK button.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const AboutBoxDlg& about, bool splash, QWidget* parent = nullptr);
    // "Show this form on program bootup".
    bool ShowAtStart() const;

private:
    QCheckBox* showAtStartBox_;
};

class AboutBoxDlg : public QObject {
    Q_OBJECT
public:
    explicit AboutBoxDlg(QObject* parent = nullptr);

    QString DeveloperName = "Aldermoor";
    QString ProductName = "Velmora";
    QFont ProductFont;
    QString Version = "1.0.0.0";
    QString Description;
    QString EMail;
    QString WebURL, WebCaption;
    QString Comment = "Loading...";
    QString NoticeText;
    QStringList Details;
    QPixmap Picture;
    bool StretchPic = false;
    bool ShowMemo = true;
    bool ShowWeb = false;
    int Interval = 2500;

    bool SplashRequest = false;
    // The splash screen when SplashRequest is set (and the setting is on),
    // else the modal About box.
    void Execute(QWidget* parent = nullptr);
    // Ends the splash screen after at least Interval whole seconds.
    void FinishSplash();
    AboutBox* SplashWindow() const { return splash_; }

    // Tests: run the modal box with a hook that answers it.
    std::function<void(AboutBox*)> BeforeModal;

private:
    QPointer<AboutBox> splash_;
    QElapsedTimer shown_;
};

}  // namespace velmora::gui
