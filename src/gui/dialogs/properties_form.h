#pragma once
// The file properties dialog: project data for the current specification
// (name, number, comments, date, author, company) and facts about its file.
// Created once; the caller sets the job's project data before each opening
// and takes it back after Accept. Name, number, author and company can be
// kept as the defaults of new jobs.
#include <QDateTime>
#include <QDialog>
#include <functional>

#include "spec/project_info.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace velmora::gui {

class PropertiesForm : public QDialog {
    Q_OBJECT
public:
    explicit PropertiesForm(QWidget* parent = nullptr);

    // Where the current file name comes from, read at each opening (empty:
    // never saved).
    void SetFileName(std::function<QString()> source);
    // The modal show: the project page first, the snapshot taken, the
    // general page filled (or hidden).
    int Execute();
    bool GeneralPageShown() const;
    // The entries of the project and user pages; an empty date shows today.
    void SetProject(const ProjectInfo& project);
    ProjectInfo Project() const;

    // Runs instead of the modal loop when set (the dialog is shown); the
    // result is what the dialog ended with.
    std::function<void(PropertiesForm*)> BeforeModal;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    struct Snapshot {
        QString name, number, description, company, author;
        QDateTime date;
    };
    // Accept: with "Keep as default" the name, number, author and company
    // are stored for new jobs.
    void acceptEntries();
    void takeSnapshot();
    void restoreSnapshot();
    bool fillGeneral(const QString& path);
    void showGeneral(bool shown);

    std::function<QString()> fileName_;
    Snapshot snapshot_;
    QTabWidget* pages_;
    QWidget *projectPage_, *generalPage_;
    QLineEdit *projectNameEdit_, *projectNumberEdit_, *companyEdit_, *authorEdit_;
    QPlainTextEdit* descriptionEdit_;
    QDateEdit* projectDateEdit_;
    QLabel *fileIcon_, *fileNameLabel_, *folderLabel_, *fileTypeLabel_, *createdLabel_, *modifiedLabel_,
        *fileSizeLabel_;
    QCheckBox *readOnlyBox_, *hiddenBox_;
    QLabel *ownerLabel_, *permissionsLabel_;
    QCheckBox* keepAsDefaultBox_;
};

}  // namespace velmora::gui
