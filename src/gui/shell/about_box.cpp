/*
 * Provides the program-wide splash setting and a dialog that serves as both the About box and the
 * splash screen. The setting is cached in g_splash: ReadSplashSetting loads it from the settings,
 * and WriteSplashSetting updates the cache and the store together. AboutBox builds its widgets
 * from an AboutBoxDlg's fields, then hides some of them depending on the splash flag.
 * AboutBoxDlg::Execute either shows the splash once, starts its timer and returns, or runs the
 * modal box and saves its check box. FinishSplash closes the splash after the wait.
 * ReadSplashSetting must run before Execute, or the splash never appears.
 */
#include "gui/platform/setting_entry.h"
#include "gui/shell/about_box.h"

#include "gui/platform/font_choice.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/platform/settings_store.h"

namespace velmora::gui {
namespace {
// Stays false until ReadSplashSetting runs.
bool g_splash = false;
// Whether the splash screen is shown while the window is built.
const SettingEntry<bool> kShowSplash{"Settings", "SplashScreen", false};
}

bool SplashSetting() { return g_splash; }
void ReadSplashSetting() { g_splash = kShowSplash.Value(); }
void WriteSplashSetting(bool on) {
    g_splash = on;
    kShowSplash.SetValue(on);
}

// The flags give a window that stays on top and has a title bar without the usual system buttons.
AboutBox::AboutBox(const AboutBoxDlg& about, bool splash, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("aboutBox");
    // The splash is non-modal so start-up can go on behind it; the About box blocks until closed.
    setModal(!splash);
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    // An empty ProductName falls back to the application's name.
    const QString product = about.ProductName.isEmpty() ? QApplication::applicationName() : about.ProductName;
    setWindowTitle("About " + product);
    QLabel* productLabel = label("productLabel");
    productLabel->setText(product);
    QFont productFont = about.ProductFont;
    // When the chosen font cannot draw the product name, a display font of the same pixel size
    // that can is used instead.
    if (!FontCovers(productFont, product)) productFont = DisplayFont(about.ProductFont.pixelSize(), product);
    productLabel->setFont(productFont);
    QPalette pal = productLabel->palette();
    pal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ButtonText));
    productLabel->setPalette(pal);
    QLabel* makerLabel = label("makerLabel");
    makerLabel->setFont(DisplayFont(16, about.DeveloperName));
    makerLabel->setText(about.DeveloperName);
    QLabel* versionLabel = label("versionLabel");
    versionLabel->setText("Version " + about.Version);
    QLabel* noticeLabel = label("noticeLabel");
    noticeLabel->setWordWrap(true);
    noticeLabel->setText(about.NoticeText);
    QLabel* descriptionLabel = label("descriptionLabel");
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setText(about.Description);
    auto* emailCaption = new QLabel(tr("E-Mail"), this);
    QLabel* emailLabel = label("emailLabel");
    // The address is HTML-escaped so characters such as & or < show literally. Links are opened
    // here through QDesktopServices rather than by the label itself.
    emailLabel->setText(QString("<a href=\"mailto:%1\">%1</a>").arg(about.EMail.toHtmlEscaped()));
    auto* webCaption = new QLabel(tr("WebSite"), this);
    QLabel* webLabel = label("webLabel");
    webLabel->setText(
        QString("<a href=\"%1\">%2</a>").arg(about.WebURL.toHtmlEscaped(), about.WebCaption.toHtmlEscaped()));
    for (QLabel* link : {emailLabel, webLabel}) {
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        link->setOpenExternalLinks(false);
        connect(link, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    }
    QLabel* picture = label("picture");
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedSize(96, 96);
    // StretchPic fills the 96×96 square and ignores proportions. Otherwise the picture fits inside
    // it: a 192×96 picture becomes 96×48.
    if (!about.Picture.isNull()) {
        picture->setPixmap(about.StretchPic ? about.Picture.scaled(picture->size())
                                            : about.Picture.scaled(picture->size(), Qt::KeepAspectRatio,
                                                                   Qt::SmoothTransformation));
    }
    auto* details = new QPlainTextEdit(this);
    details->setObjectName("detailsText");
    details->setReadOnly(true);
    details->setMaximumHeight(70);
    details->setPlainText(about.Details.join('\n'));
    details->setVisible(about.ShowMemo);
    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName("statusBar");
    statusBar->setSizeGripEnabled(false);
    statusBar->showMessage(about.Comment);
    showAtStartBox_ = new QCheckBox(tr("Show this form on program bootup"), this);
    showAtStartBox_->setObjectName("showAtStartBox");
    // The box starts from the cached setting, which Execute writes back when the box closes.
    showAtStartBox_->setChecked(SplashSetting());
    auto* okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->addWidget(productLabel);
    names->addWidget(makerLabel);
    names->addWidget(versionLabel);
    names->addWidget(descriptionLabel);
    names->addStretch();
    top->addLayout(names, 1);
    auto* links = new QGridLayout;
    links->addWidget(emailCaption, 0, 0);
    links->addWidget(emailLabel, 0, 1);
    links->addWidget(webCaption, 1, 0);
    links->addWidget(webLabel, 1, 1);
    links->setColumnStretch(1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(showAtStartBox_, 1);
    bottom->addWidget(okButton);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(noticeLabel);
    l->addLayout(links);
    l->addWidget(details);
    l->addLayout(bottom);
    l->addWidget(statusBar);
    setMinimumWidth(380);

    // The splash screen shows the program and its loading message only; the
    // About box its links and the start-up choice instead of the message.
    const bool web = !splash && about.ShowWeb;
    // The splash has no OK button, e-mail link or start-up check box.
    for (QWidget* w : {static_cast<QWidget*>(okButton), static_cast<QWidget*>(emailCaption),
                       static_cast<QWidget*>(emailLabel), static_cast<QWidget*>(showAtStartBox_)})
        w->setVisible(!splash);
    // The web link appears only in the About box, and only when ShowWeb is set.
    webCaption->setVisible(web);
    webLabel->setVisible(web);
    // The status bar carries Comment, such as "Loading...", and so appears only on the splash.
    statusBar->setVisible(splash);
}

bool AboutBox::ShowAtStart() const { return showAtStartBox_->isChecked(); }

AboutBoxDlg::AboutBoxDlg(QObject* parent) : QObject(parent) {
    ProductFont = DisplayFont(29, "Velmora");
}

// SplashRequest is one-shot: it is cleared first, so a second Execute shows the modal box.
void AboutBoxDlg::Execute(QWidget* parent) {
    if (SplashRequest) {
        SplashRequest = false;
        if (!SplashSetting()) return;
        splash_ = new AboutBox(*this, true, parent);
        shown_.start();
        splash_->show();
        // Without a primary screen the splash keeps the default position.
        if (auto* scr = QApplication::primaryScreen())
            splash_->move(scr->geometry().center() - splash_->rect().center());
        // The splash is painted and pending events are handled now, so it appears before Execute
        // returns, even while no event loop runs.
        splash_->repaint();
        QApplication::processEvents();
        return;
    }
    AboutBox box(*this, false, parent);
    // BeforeModal replaces exec() so a test can answer the box. The check box is saved in either
    // case.
    if (BeforeModal) BeforeModal(&box);
    else box.exec();
    // The choice is saved however the box was closed, not only through OK.
    WriteSplashSetting(box.ShowAtStart());
}

void AboutBoxDlg::FinishSplash() {
    // Does nothing when no splash was shown or the setting is off.
    if (!SplashSetting() || !splash_) return;
    // Interval is rounded down to whole seconds: 2500 gives a 2000 ms wait, and 900 gives no wait
    // at all.
    const qint64 wait = static_cast<qint64>(Interval / 1000) * 1000;
    // Events are handled in 50 ms slices with short sleeps, so the splash stays painted without a
    // busy loop. A timer that was never started means no wait.
    while (shown_.isValid() && shown_.elapsed() < wait) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    splash_->close();
    // splash_ is reset here; its QPointer would also go null once the window is deleted.
    splash_->deleteLater();
    splash_ = nullptr;
}

}  // namespace velmora::gui
