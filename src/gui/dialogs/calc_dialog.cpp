/*
 * Builds the frame shared by the calculator dialogs and runs their edit, accept and close cycle.
 * The constructor stacks an optional toolbar, a body grid and a status bar. Subclasses then add
 * rows with AddEdit, wire handlers with OnCommitted and register units with RememberUnits, and
 * call FinishCreation last, which loads those units and restores the placement. Handlers run
 * through Run, which sets failed_, so acceptEntries can keep the dialog open when committing the
 * focused edit failed. done writes the subclass's settings, the placement and the units whatever
 * the result.
 */
#include "gui/dialogs/calc_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/errors.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"
#include "gui/widgets/fmt_edit.h"
#include "gui/widgets/units_choice_settings.h"

namespace velmora::gui {

// One hook shared by every dialog; empty unless set, in which case Execute is a plain exec.
std::function<void(QDialog*)> CalcDialog::BeforeModal;

namespace {
constexpr int kEditMinWidth = 96;
constexpr int kUnitsLabelMinWidth = 48;
}  // namespace

CalcDialog::CalcDialog(QWidget* parent, Frame frame) : QDialog(parent), frame_(std::move(frame)) {
    setObjectName(frame_.formName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without a toolbar, acceptButton_ stays null, so AcceptButton() returns null for such
    // dialogs.
    if (frame_.toolbar) {
        auto* bar = new QToolBar(this);
        bar->setObjectName("toolBar");
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->setIconSize(QSize(16, 16));
        auto button = [&](const char* name, const QString& text, QStyle::StandardPixmap icon) {
            auto* b = new QToolButton(bar);
            b->setObjectName(name);
            b->setText(text);
            b->setIcon(style()->standardIcon(icon));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setAutoRaise(true);
            // Reached by their mnemonics (and Escape): the focus starts in the first edit.
            b->setFocusPolicy(Qt::NoFocus);
            bar->addWidget(b);
            return b;
        };
        acceptButton_ = button("acceptButton", tr("&Accept"), QStyle::SP_DialogApplyButton);
        QToolButton* cancel = button("cancelButton", tr("&Cancel"), QStyle::SP_DialogCancelButton);
        connect(acceptButton_, &QToolButton::clicked, this, &CalcDialog::acceptEntries);
        // Cancel goes through reject and thus done, so settings are written on cancel as well.
        connect(cancel, &QToolButton::clicked, this, &CalcDialog::reject);
        column->addWidget(bar);
    }
    auto* bodyWidget = new QWidget(this);
    body_ = new QGridLayout(bodyWidget);
    body_->setContentsMargins(10, 8, 10, 8);
    body_->setHorizontalSpacing(6);
    body_->setVerticalSpacing(6);
    // Column 1, the edits, takes any extra width; the captions and units labels keep their size.
    body_->setColumnStretch(1, 1);
    column->addWidget(bodyWidget, 1);
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("statusBar");
    statusBar_->setSizeGripEnabled(frame_.readSize);
    column->addWidget(statusBar_);
}

int CalcDialog::NextRow(const QGridLayout* grid) {
    // rowCount() is at least 1 even for an empty grid.
    return grid->count() == 0 ? 0 : grid->rowCount();
}

FmtEdit* CalcDialog::AddEdit(const EditSpec& spec, FmtEditLabel** labelOut, QGridLayout* grid) {
    if (!grid) grid = body_;
    const int row = NextRow(grid);
    auto* caption = new QLabel(spec.caption, this);
    auto* edit = new FmtEdit(this);
    edit->setObjectName(spec.name);
    auto* label = new FmtEditLabel(this);
    label->setMinimumWidth(kUnitsLabelMinWidth);
    edit->SetFormatType(spec.formatType);
    edit->SetSigDigs(spec.sigDigs);
    edit->SetFormatStr(spec.format);
    edit->setText(spec.initialText);
    edit->SetRange(spec.rangeLo, spec.rangeHi);
    edit->SetUnitsType(spec.units);
    edit->SetUnitsLabel(label);
    edit->setMinimumWidth(kEditMinWidth);
    edit->setAlignment(Qt::AlignRight);
    // NumberIn reads this property to name the field in its error messages.
    edit->setProperty("caption", spec.caption);
    // A refused entry says why on the status line as well as in its tip.
    connect(edit, &CustomEdit::entryRefused, this, &CalcDialog::SetStatus);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(label, row, 2);
    if (labelOut) *labelOut = label;
    return edit;
}

// Only records the edit. Loading happens in FinishCreation and saving in done, so an edit
// registered after FinishCreation is saved but never loaded.
void CalcDialog::RememberUnits(CustomEdit* edit, const QString& key, int def) { units_.push_back({edit, key, def}); }


void CalcDialog::OnCommitted(CustomEdit* edit, std::function<void()> handler, ExitRule rule) {
    connect(edit, &CustomEdit::exited, this, [this, edit, handler = std::move(handler), rule] {
        // With WhenModified, leaving an unchanged edit runs nothing.
        if (rule == ExitRule::WhenModified && !edit->Modified()) return;
        // The modified flag is cleared before the handler runs, so a failed entry is not retried
        // on the next exit unless it is edited again.
        edit->SetModified(false);
        // On failure, ShowValues rewrites the edits from the calculator so no refused value stays
        // on screen.
        if (!Run(handler)) ShowValues();
    });
}

double CalcDialog::NumberIn(const CustomEdit* edit) {
    const QVariant v = edit->Value();
    // Only a parsed number comes back as a double; otherwise the text decides whether the message
    // says empty or not a number.
    if (v.typeId() == QMetaType::Double) return v.toDouble();
    const std::string caption = edit->property("caption").toString().toStdString();
    if (edit->text().trimmed().isEmpty()) throw ConversionError("The " + caption + " field is empty: type a value in it...");
    throw ConversionError("'" + edit->text().toStdString() + "' is not a number: type a value in the " + caption +
                          " field...");
}

bool CalcDialog::Run(const std::function<void()>& body) {
    const bool ok = Guarded(body, this);
    // failed_ only ever becomes true here; acceptEntries resets it before committing, so it
    // reports failures from that one Accept.
    if (!ok) failed_ = true;
    return ok;
}

void CalcDialog::SetStatus(const QString& text) { statusBar_->showMessage(text); }

void CalcDialog::FinishCreation() {
    // With an empty section, units are neither loaded here nor saved in done.
    if (!frame_.unitsSection.isEmpty()) {
        const UnitsChoiceSettings choices(frame_.unitsSection, frame_.unitsStore);
        for (const RememberedUnits& u : units_) {
            u.edit->SetDefaultUnits(u.def);
            choices.Load(u.edit, u.key, u.def);
        }
    }
    InstallKeyNavigation(this, frame_.keys);
    adjustSize();
    // Nothing stored yet: the toolkit places the dialog over its parent.
    if (frame_.placement && IsFormPlaced(this))
        RestoreFormPlacement(this, false, frame_.readSize);
}

int CalcDialog::Execute() {
    if (BeforeModal) {
        // The hook is copied so the queued call uses the one set when Execute started. The
        // zero-delay timer fires once exec's event loop is running with the dialog shown.
        const auto hook = BeforeModal;
        QTimer::singleShot(0, this, [this, hook] {
            hook(this);
            // A dialog the hook left open is rejected so that exec returns.
            if (isVisible()) reject();
        });
    }
    return exec();
}

void CalcDialog::acceptEntries() {
    failed_ = false;
    // Only an edit inside this dialog is committed; its exit handler runs through Run and sets
    // failed_ if it throws.
    if (auto* e = qobject_cast<CustomEdit*>(QApplication::focusWidget()); e && isAncestorOf(e)) e->CommitAndExit();
    if (failed_) return;
    // An empty AcceptAction is skipped; a failing one keeps the dialog open with the entries as
    // typed.
    if (AcceptAction && !Run(AcceptAction)) return;
    accept();
}

void CalcDialog::done(int result) {
    // Closing runs first so the subclass stores its own settings before the placement and units,
    // on every result that passes through done.
    Closing();
    if (frame_.placement) SaveFormPlacement(this);
    if (!frame_.unitsSection.isEmpty()) {
        const UnitsChoiceSettings choices(frame_.unitsSection, frame_.unitsStore);
        for (const RememberedUnits& u : units_) choices.Save(u.edit, u.key);
    }
    QDialog::done(result);
}

}  // namespace velmora::gui
