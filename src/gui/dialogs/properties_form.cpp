#include "gui/dialogs/properties_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/platform/desktop.h"
#include "gui/platform/settings_store.h"
#include "gui/widgets/key_navigation.h"

namespace velmora::gui {
namespace {

constexpr const char* kSection = "File Properties";
constexpr int kIconSize = 32;
constexpr double kBytesPerKB = 1024.0;
// The comment of the type the program installs for its files.
constexpr const char* kVmiTypeName = "Velmora File";

QString dateTimeText(const QDateTime& t) {
    return t.isValid() ? QLocale().toString(t.toLocalTime(), QLocale::ShortFormat) : QObject::tr("unknown");
}

QLabel* unknownLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(QObject::tr("unknown"), parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

PropertiesForm::PropertiesForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PropertiesForm");
    setWindowTitle(tr("Properties"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");

    ProjectPage = new QWidget(PageControl1);
    auto* project = new QFormLayout(ProjectPage);
    edProjectName = new QLineEdit(ProjectPage);
    edProjectName->setObjectName("edProjectName");
    edProjectNumber = new QLineEdit(ProjectPage);
    edProjectNumber->setObjectName("edProjectNumber");
    edDescription = new QPlainTextEdit(ProjectPage);
    edDescription->setObjectName("edDescription");
    edDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edDescription->setTabChangesFocus(true);
    edDate = new QDateEdit(ProjectPage);
    edDate->setObjectName("edDate");
    edDate->setCalendarPopup(true);
    edDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    project->addRow(tr("Project Name:"), edProjectName);
    project->addRow(tr("Project Number:"), edProjectNumber);
    project->addRow(tr("Comments:"), edDescription);
    project->addRow(tr("Project Date:"), edDate);
    PageControl1->addTab(ProjectPage, tr("Project"));

    UserPage = new QWidget(PageControl1);
    auto* user = new QFormLayout(UserPage);
    edCompany = new QLineEdit(UserPage);
    edCompany->setObjectName("edCompany");
    edAuthor = new QLineEdit(UserPage);
    edAuthor->setObjectName("edAuthor");
    user->addRow(tr("Registered Organization:"), edCompany);
    user->addRow(tr("Registered User:"), edAuthor);
    PageControl1->addTab(UserPage, tr("User"));

    GeneralPage = new QWidget(PageControl1);
    auto* general = new QFormLayout(GeneralPage);
    Image1 = new QLabel(GeneralPage);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(kIconSize, kIconSize);
    FileNameLabel = unknownLabel("FileNameLabel", GeneralPage);
    LocationLabel = unknownLabel("LocationLabel", GeneralPage);
    LocationLabel->setWordWrap(true);
    AppTypeLabel = unknownLabel("AppTypeLabel", GeneralPage);
    FileCreationLabel = unknownLabel("FileCreationLabel", GeneralPage);
    LastWriteLabel = unknownLabel("LastWriteLabel", GeneralPage);
    FileSizeLabel = unknownLabel("FileSizeLabel", GeneralPage);
    general->addRow(Image1, FileNameLabel);
    general->addRow(tr("Location:"), LocationLabel);
    general->addRow(QString(), AppTypeLabel);
    general->addRow(tr("Created:"), FileCreationLabel);
    general->addRow(tr("Modified:"), LastWriteLabel);
    general->addRow(tr("Size:"), FileSizeLabel);
    auto* boxes = new QGridLayout;
    auto box = [&](const char* name, const QString& caption, int r, int c) {
        auto* b = new QCheckBox(caption, GeneralPage);
        b->setObjectName(name);
        b->setEnabled(false);
        boxes->addWidget(b, r, c);
        return b;
    };
    cbReadOnly = box("cbReadOnly", tr("Read Only"), 0, 0);
    cbHidden = box("cbHidden", tr("Hidden"), 0, 1);
    cbArchive = box("cbArchive", tr("Archive"), 1, 0);
    cbSystem = box("cbSystem", tr("System"), 1, 1);
    // Linux files carry no archive or system attribute.
    cbArchive->setToolTip(tr("Not used on Linux"));
    cbSystem->setToolTip(tr("Not used on Linux"));
    general->addRow(tr("Attributes:"), boxes);
    PageControl1->addTab(GeneralPage, tr("General"));

    KeepCheckBox = new QCheckBox(tr("Keep as default"), this);
    KeepCheckBox->setObjectName("KeepCheckBox");
    KeepCheckBox->setToolTip(tr("Use project name, number, author and company again next time"));
    AcceptBtn = new QPushButton(tr("Accept"), this);
    AcceptBtn->setObjectName("AcceptBtn");
    AcceptBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    connect(AcceptBtn, &QPushButton::clicked, this, &PropertiesForm::AcceptBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &PropertiesForm::CancelBtnClick);

    auto* column = new QVBoxLayout(this);
    column->addWidget(PageControl1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(KeepCheckBox);
    row->addStretch(1);
    row->addWidget(AcceptBtn);
    row->addWidget(CancelBtn);
    column->addLayout(row);
    setTabOrder(edCompany, edAuthor);
    resize(420, 360);
    setFixedSize(sizeHint().expandedTo(QSize(420, 360)));

    RestoreFormPlacement(this, false, false);
    QString owner, organisation;
    GetRegisteredOwner(owner, organisation);
    edProjectName->setText(ReadString(kSection, "Name", QString()));
    edProjectNumber->setText(ReadString(kSection, "Number", QString()));
    edAuthor->setText(ReadString(kSection, "Author", owner));
    edCompany->setText(ReadString(kSection, "Company", organisation));
    edDate->setDateTime(QDateTime::currentDateTime());
    InstallKeyNavigation(this, NavigationKind::Dialog);
}

void PropertiesForm::SetFileName(std::function<QString()> source) { fileName_ = std::move(source); }

QString PropertiesForm::SizeText(qint64 bytes) {
    return QString("%1 KB (%2 bytes)").arg(QString::number(bytes / kBytesPerKB, 'f', 2)).arg(bytes);
}

int PropertiesForm::Execute() {
    PageControl1->setCurrentWidget(ProjectPage);
    KeepCheckBox->setChecked(false);
    takeSnapshot();
    const QString path = fileName_ ? fileName_() : QString();
    showGeneral(!path.isEmpty() && fillGeneral(path));
    setResult(QDialog::Rejected);
    if (BeforeModal) {
        show();
        BeforeModal(this);
        return result();
    }
    return exec();
}

bool PropertiesForm::GeneralPageShown() const { return PageControl1->isTabVisible(PageControl1->indexOf(GeneralPage)); }

void PropertiesForm::showGeneral(bool shown) { PageControl1->setTabVisible(PageControl1->indexOf(GeneralPage), shown); }

bool PropertiesForm::fillGeneral(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile()) return false;
    FileNameLabel->setText(fi.fileName());
    LocationLabel->setText(QDir::toNativeSeparators(fi.absolutePath() + "/"));
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(fi);
    QIcon icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    if (icon.isNull() && fi.suffix().compare("vmi", Qt::CaseInsensitive) == 0) icon = QIcon(":/velmora/velmora.svg");
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_FileIcon);
    Image1->setPixmap(icon.pixmap(kIconSize, kIconSize));
    QString type = GetFileTypeName("." + fi.suffix());
    // Run from the build tree the desktop does not know the type yet.
    if (type.isEmpty() && fi.suffix().compare("vmi", Qt::CaseInsensitive) == 0) type = kVmiTypeName;
    AppTypeLabel->setText(tr("Type: ") + type);
    FileCreationLabel->setText(dateTimeText(fi.birthTime()));
    LastWriteLabel->setText(dateTimeText(fi.lastModified()));
    FileSizeLabel->setText(SizeText(fi.size()));
    cbReadOnly->setChecked(!(fi.permissions() & QFileDevice::WriteOwner));
    cbHidden->setChecked(fi.fileName().startsWith('.'));
    cbArchive->setChecked(false);
    cbSystem->setChecked(false);
    return true;
}

void PropertiesForm::takeSnapshot() {
    snapshot_ = {edProjectName->text(), edProjectNumber->text(), edDescription->toPlainText(),
                 edCompany->text(),     edAuthor->text(),        edDate->dateTime()};
}

void PropertiesForm::restoreSnapshot() {
    edProjectName->setText(snapshot_.name);
    edProjectNumber->setText(snapshot_.number);
    edDescription->setPlainText(snapshot_.description);
    edCompany->setText(snapshot_.company);
    edAuthor->setText(snapshot_.author);
    edDate->setDateTime(snapshot_.date);
}

void PropertiesForm::AcceptBtnClick() {
    if (KeepCheckBox->isChecked()) {
        WriteString(kSection, "Name", edProjectName->text());
        WriteString(kSection, "Number", edProjectNumber->text());
        WriteString(kSection, "Author", edAuthor->text());
        WriteString(kSection, "Company", edCompany->text());
    }
    SaveFormPlacement(this);
    accept();
}

void PropertiesForm::CancelBtnClick() { reject(); }

void PropertiesForm::reject() {
    // Escape and the title bar's close come here too.
    restoreSnapshot();
    SaveFormPlacement(this);
    QDialog::reject();
}

void PropertiesForm::closeEvent(QCloseEvent* e) {
    SaveFormPlacement(this);
    QDialog::closeEvent(e);
}

}  // namespace velmora::gui
