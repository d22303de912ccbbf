/*
 * A tabbed dialog with three pages. The Project and User pages hold editable project data, moved
 * in by SetProject and out by Project. The General page reports facts about the job's file and is
 * hidden when there is no file. Execute opens the dialog. Before the modal loop it snapshots the
 * entries and reads the file name from the callback. Cancel, Escape or closing restores the
 * snapshot. Accept can store name, number, author and company as defaults, and both paths save the
 * window placement.
 */
#include "gui/dialogs/properties_form.h"

#include <utility>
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
#include "gui/platform/project_defaults.h"
#include "gui/platform/settings_store.h"
#include "gui/widgets/key_navigation.h"

namespace velmora::gui {
namespace {

// Used both for the icon label's fixed size and for the pixmap size requested from the icon.
constexpr int kIconSize = 32;
// Binary kilobytes. For example, 1536 bytes gives "1.50 KB (1536 bytes)".
constexpr double kBytesPerKB = 1024.0;
// The comment of the type the program installs for its files.
constexpr const char* kVmiTypeName = "Velmora File";

QString dateTimeText(const QDateTime& t) {
    // An invalid time, such as a birth time the file system does not record, shows "unknown".
    return t.isValid() ? QLocale().toString(t.toLocalTime(), QLocale::ShortFormat) : QObject::tr("unknown");
}

// "2.00 KB (2048 bytes)".
QString sizeText(qint64 bytes) {
    return QString("%1 KB (%2 bytes)").arg(QString::number(bytes / kBytesPerKB, 'f', 2)).arg(bytes);
}

// "rw-r--r--", as a listing of the folder shows it.
QString permissionsText(QFileDevice::Permissions p) {
    // Owner, group and other, three bits each, so the text always has nine characters. Owner read
    // and write with read for the rest gives "rw-r--r--".
    const std::pair<QFileDevice::Permission, char> bits[] = {
        {QFileDevice::ReadOwner, 'r'}, {QFileDevice::WriteOwner, 'w'}, {QFileDevice::ExeOwner, 'x'},
        {QFileDevice::ReadGroup, 'r'}, {QFileDevice::WriteGroup, 'w'}, {QFileDevice::ExeGroup, 'x'},
        {QFileDevice::ReadOther, 'r'}, {QFileDevice::WriteOther, 'w'}, {QFileDevice::ExeOther, 'x'}};
    QString text;
    for (const auto& [bit, letter] : bits) text += p.testFlag(bit) ? QChar(letter) : QChar('-');
    return text;
}

QLabel* unknownLabel(const char* name, QWidget* parent) {
    // Every file fact starts as "unknown", so a label that fillGeneral does not set keeps that
    // text. The text is selectable so it can be copied.
    auto* l = new QLabel(QObject::tr("unknown"), parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

PropertiesForm::PropertiesForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PropertiesForm");  // also the settings section of its placement
    setWindowTitle(tr("Properties"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName("pages");

    projectPage_ = new QWidget(pages_);
    projectPage_->setObjectName("projectPage");
    auto* project = new QFormLayout(projectPage_);
    projectNameEdit_ = new QLineEdit(projectPage_);
    projectNameEdit_->setObjectName("projectNameEdit");
    projectNumberEdit_ = new QLineEdit(projectPage_);
    projectNumberEdit_->setObjectName("projectNumberEdit");
    descriptionEdit_ = new QPlainTextEdit(projectPage_);
    descriptionEdit_->setObjectName("descriptionEdit");
    // Tab moves focus out of the multi-line comments instead of inserting a tab character.
    descriptionEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionEdit_->setTabChangesFocus(true);
    projectDateEdit_ = new QDateEdit(projectPage_);
    projectDateEdit_->setObjectName("projectDateEdit");
    projectDateEdit_->setCalendarPopup(true);
    // The date is shown in the locale's long format.
    projectDateEdit_->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    project->addRow(tr("Project Name:"), projectNameEdit_);
    project->addRow(tr("Project Number:"), projectNumberEdit_);
    project->addRow(tr("Comments:"), descriptionEdit_);
    project->addRow(tr("Project Date:"), projectDateEdit_);
    pages_->addTab(projectPage_, tr("Project"));

    auto* userPage = new QWidget(pages_);
    userPage->setObjectName("userPage");
    auto* user = new QFormLayout(userPage);
    companyEdit_ = new QLineEdit(userPage);
    companyEdit_->setObjectName("companyEdit");
    authorEdit_ = new QLineEdit(userPage);
    authorEdit_->setObjectName("authorEdit");
    user->addRow(tr("Registered Organization:"), companyEdit_);
    user->addRow(tr("Registered User:"), authorEdit_);
    pages_->addTab(userPage, tr("User"));

    generalPage_ = new QWidget(pages_);
    generalPage_->setObjectName("generalPage");
    auto* general = new QFormLayout(generalPage_);
    fileIcon_ = new QLabel(generalPage_);
    fileIcon_->setObjectName("fileIcon");
    fileIcon_->setFixedSize(kIconSize, kIconSize);
    fileNameLabel_ = unknownLabel("fileNameLabel", generalPage_);
    folderLabel_ = unknownLabel("folderLabel", generalPage_);
    folderLabel_->setWordWrap(true);
    fileTypeLabel_ = unknownLabel("fileTypeLabel", generalPage_);
    createdLabel_ = unknownLabel("createdLabel", generalPage_);
    modifiedLabel_ = unknownLabel("modifiedLabel", generalPage_);
    fileSizeLabel_ = unknownLabel("fileSizeLabel", generalPage_);
    general->addRow(fileIcon_, fileNameLabel_);
    general->addRow(tr("Location:"), folderLabel_);
    // No caption here, because fillGeneral puts "Type: " into the label text itself.
    general->addRow(QString(), fileTypeLabel_);
    general->addRow(tr("Created:"), createdLabel_);
    general->addRow(tr("Modified:"), modifiedLabel_);
    general->addRow(tr("Size:"), fileSizeLabel_);
    auto* boxes = new QGridLayout;
    auto box = [&](const char* name, const QString& caption, int r, int c) {
        auto* b = new QCheckBox(caption, generalPage_);
        b->setObjectName(name);
        // Disabled: the boxes only report the file's attributes and cannot change them.
        b->setEnabled(false);
        boxes->addWidget(b, r, c);
        return b;
    };
    readOnlyBox_ = box("readOnlyBox", tr("Read Only"), 0, 0);
    hiddenBox_ = box("hiddenBox", tr("Hidden"), 0, 1);
    general->addRow(tr("Attributes:"), boxes);
    ownerLabel_ = unknownLabel("ownerLabel", generalPage_);
    permissionsLabel_ = unknownLabel("permissionsLabel", generalPage_);
    general->addRow(tr("Owner:"), ownerLabel_);
    general->addRow(tr("Permissions:"), permissionsLabel_);
    pages_->addTab(generalPage_, tr("General"));

    keepAsDefaultBox_ = new QCheckBox(tr("Keep as default"), this);
    keepAsDefaultBox_->setObjectName("keepAsDefaultBox");
    keepAsDefaultBox_->setToolTip(tr("Use project name, number, author and company again next time"));
    auto* acceptButton = new QPushButton(tr("Accept"), this);
    acceptButton->setObjectName("acceptButton");
    acceptButton->setDefault(true);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName("cancelButton");
    connect(acceptButton, &QPushButton::clicked, this, &PropertiesForm::acceptEntries);
    connect(cancelButton, &QPushButton::clicked, this, &PropertiesForm::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(pages_, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(keepAsDefaultBox_);
    row->addStretch(1);
    row->addWidget(acceptButton);
    row->addWidget(cancelButton);
    column->addLayout(row);
    setTabOrder(companyEdit_, authorEdit_);
    resize(420, 360);
    // Fixed at its natural size, but never smaller than 420×360.
    setFixedSize(sizeHint().expandedTo(QSize(420, 360)));

    RestoreFormPlacement(this, false, false);
    // A new form starts from the stored defaults; the caller may overwrite them with SetProject.
    SetProject(ReadProjectDefaults());
    InstallKeyNavigation(this, NavigationKind::Dialog);
}

void PropertiesForm::SetFileName(std::function<QString()> source) { fileName_ = std::move(source); }

int PropertiesForm::Execute() {
    // Every opening starts on the Project page with "Keep as default" cleared.
    pages_->setCurrentWidget(projectPage_);
    keepAsDefaultBox_->setChecked(false);
    // The snapshot must be taken before the user can edit, because reject restores exactly these
    // values.
    takeSnapshot();
    const QString path = fileName_ ? fileName_() : QString();
    // The General page shows only when there is a name and fillGeneral finds a regular file there.
    showGeneral(!path.isEmpty() && fillGeneral(path));
    // Preset so that a BeforeModal hook that never accepts reports Rejected.
    setResult(QDialog::Rejected);
    // With the hook set, the dialog is shown without a modal loop and the hook decides the result.
    if (BeforeModal) {
        show();
        BeforeModal(this);
        return result();
    }
    return exec();
}

void PropertiesForm::SetProject(const ProjectInfo& p) {
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    projectNameEdit_->setText(text(p.Name));
    projectNumberEdit_->setText(text(p.Number));
    descriptionEdit_->setPlainText(text(p.Comments));
    authorEdit_->setText(text(p.Author));
    companyEdit_->setText(text(p.Company));
    // The date is read in ISO form. An empty or unparsable date becomes today.
    const QDate date = QDate::fromString(text(p.Date), Qt::ISODate);
    projectDateEdit_->setDate(date.isValid() ? date : QDate::currentDate());
}

ProjectInfo PropertiesForm::Project() const {
    // The braces fill ProjectInfo in member order: name, number, comments, date, author, company.
    // The date is written in ISO form, which SetProject reads back.
    return {projectNameEdit_->text().toStdString(),       projectNumberEdit_->text().toStdString(),
            descriptionEdit_->toPlainText().toStdString(), projectDateEdit_->date().toString(Qt::ISODate).toStdString(),
            authorEdit_->text().toStdString(),             companyEdit_->text().toStdString()};
}

// Tab visibility is looked up through the page's index, so it does not depend on the tab's
// position.
bool PropertiesForm::GeneralPageShown() const { return pages_->isTabVisible(pages_->indexOf(generalPage_)); }

void PropertiesForm::showGeneral(bool shown) { pages_->setTabVisible(pages_->indexOf(generalPage_), shown); }

bool PropertiesForm::fillGeneral(const QString& path) {
    const QFileInfo fi(path);
    // A missing path or a folder leaves the labels unchanged and returns false, so Execute hides
    // the page.
    if (!fi.exists() || !fi.isFile()) return false;
    fileNameLabel_->setText(fi.fileName());
    // The folder ends with a separator and uses the platform's separators.
    folderLabel_->setText(QDir::toNativeSeparators(fi.absolutePath() + "/"));
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(fi);
    // The icon falls back in order: the MIME type's theme icon, its generic theme icon, the
    // program's own icon for .vmi files, and finally the style's plain file icon.
    QIcon icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    if (icon.isNull() && fi.suffix().compare("vmi", Qt::CaseInsensitive) == 0) icon = QIcon(":/velmora/velmora.svg");
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_FileIcon);
    fileIcon_->setPixmap(icon.pixmap(kIconSize, kIconSize));
    // The description is looked up by the extension with its leading dot.
    QString type = FileTypeDescription("." + fi.suffix());
    // Run from the build tree the desktop does not know the type yet.
    if (type.isEmpty() && fi.suffix().compare("vmi", Qt::CaseInsensitive) == 0) type = kVmiTypeName;
    fileTypeLabel_->setText(tr("Type: ") + type);
    createdLabel_->setText(dateTimeText(fi.birthTime()));
    modifiedLabel_->setText(dateTimeText(fi.lastModified()));
    fileSizeLabel_->setText(sizeText(fi.size()));
    // Read Only means the owner has no write permission.
    readOnlyBox_->setChecked(!(fi.permissions() & QFileDevice::WriteOwner));
    // Hidden follows the Unix convention of a name starting with a dot.
    hiddenBox_->setChecked(fi.fileName().startsWith('.'));
    // When no owner name resolves, the numeric owner id is shown instead.
    ownerLabel_->setText(fi.owner().isEmpty() ? QString::number(fi.ownerId()) : fi.owner());
    permissionsLabel_->setText(permissionsText(fi.permissions()));
    return true;
}

void PropertiesForm::takeSnapshot() {
    // Covers the Project and User pages but not the "Keep as default" box.
    snapshot_ = {projectNameEdit_->text(), projectNumberEdit_->text(), descriptionEdit_->toPlainText(),
                 companyEdit_->text(),     authorEdit_->text(),        projectDateEdit_->dateTime()};
}

void PropertiesForm::restoreSnapshot() {
    projectNameEdit_->setText(snapshot_.name);
    projectNumberEdit_->setText(snapshot_.number);
    descriptionEdit_->setPlainText(snapshot_.description);
    companyEdit_->setText(snapshot_.company);
    authorEdit_->setText(snapshot_.author);
    projectDateEdit_->setDateTime(snapshot_.date);
}

void PropertiesForm::acceptEntries() {
    // Defaults are written only when the box is checked, and they are taken from the entries as
    // they stand at accept.
    if (keepAsDefaultBox_->isChecked()) WriteProjectDefaults(Project());
    SaveFormPlacement(this);
    accept();
}

void PropertiesForm::reject() {
    // Escape and the title bar's close come here too.
    restoreSnapshot();
    SaveFormPlacement(this);
    QDialog::reject();
}

void PropertiesForm::closeEvent(QCloseEvent* e) {
    // Saves the placement for a close that does not pass through reject.
    SaveFormPlacement(this);
    QDialog::closeEvent(e);
}

}  // namespace velmora::gui
