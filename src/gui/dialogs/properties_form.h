#pragma once
// The file properties dialog: project data for the current specification
// (name, number, comments, date, author, company) and facts about its file.
// Created once; the entries last for the run, and name, number, author and
// company can be kept as defaults for later runs.
#include <QDateTime>
#include <QDialog>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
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

    void AcceptBtnClick();
    void CancelBtnClick();

    QTabWidget* PageControl1;
    QWidget *ProjectPage, *UserPage, *GeneralPage;
    QLineEdit *edProjectName, *edProjectNumber, *edCompany, *edAuthor;
    QPlainTextEdit* edDescription;
    QDateEdit* edDate;
    QLabel *Image1, *FileNameLabel, *LocationLabel, *AppTypeLabel, *FileCreationLabel, *LastWriteLabel, *FileSizeLabel;
    QCheckBox *cbReadOnly, *cbHidden, *cbArchive, *cbSystem;
    QCheckBox* KeepCheckBox;
    QPushButton *AcceptBtn, *CancelBtn;

    // Runs instead of the modal loop when set (the dialog is shown); the
    // result is what the dialog ended with.
    std::function<void(PropertiesForm*)> BeforeModal;

    // "%0.2f KB (%d bytes)".
    static QString SizeText(qint64 bytes);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    struct Snapshot {
        QString name, number, description, company, author;
        QDateTime date;
    };
    void takeSnapshot();
    void restoreSnapshot();
    bool fillGeneral(const QString& path);
    void showGeneral(bool shown);

    std::function<QString()> fileName_;
    Snapshot snapshot_;
};

}  // namespace velmora::gui
