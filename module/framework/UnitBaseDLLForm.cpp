/*
 * Builds the common window of the module's forms. The constructor lays a scroll area holding
 * pnlBaseFormContainer over the dialog. InitializeForm, called once after the descendant has built
 * its controls, applies colour, owner, preparation steps, rights and stored grid layouts before
 * the descendant's FormCreate. layoutContainer keeps the scroll area on the dialog on every
 * resize. A docked page asks CanClose before it closes and frees itself, and every form's
 * destructor tells the host to close its page.
 */
#include "module/framework/UnitBaseDLLForm.h"

#include "module/framework/EditGuard.h"
#include "module/framework/FormAccelerators.h"
#include "module/framework/FormPreparation.h"
#include "module/framework/FunctionRights.h"
#include "module/framework/GridLayouts/TgtBGSZManager.h"
#include "module/framework/HostMessages.h"
#include "module/framework/ModuleState.h"
#include "module/framework/QueryFunctions.h"
#include "platform/db/Query.h"
#include "platform/host/HostApplication.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QScrollArea>

#include <algorithm>

TBaseDLLForm::TBaseDLLForm(QWidget* parent) : QDialog(parent) {
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(14);
    setFont(font);
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("scbBaseForm"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->viewport()->setAutoFillBackground(false);
    pnlBaseFormContainer = new QWidget;
    pnlBaseFormContainer->setObjectName(QStringLiteral("pnlBaseFormContainer"));
    pnlBaseFormContainer->setAutoFillBackground(true);
    scrollArea_->setWidget(pnlBaseFormContainer);
    scrollArea_->setWidgetResizable(true);
    new FormAccelerators(*this);
}

TBaseDLLForm::~TBaseDLLForm() {
    try {
        SendHostMessage(QStringLiteral("CLOSEMAINFORMACTIVEPAGE@%1,%2,%3")
                            .arg(ModuleFileName(), FormClassName(), QString::number(HostPanelHandle)));
    } catch (...) {
        // A destructor must not throw; the host then keeps a stale page.
    }
}

void TBaseDLLForm::InitializeForm() {
    className_ = ClassNameOf(*this);
    // Embedded forms get a container that is not resized with the viewport, so layoutContainer
    // sizes it and the area scrolls.
    containerAligned_ = !Module().creatingEmbeddedForm;
    scrollArea_->setWidgetResizable(containerAligned_);
    ApplyWindowColor(*this, FormBackColor());
    // A dialog's owner window is the host's main form.
    const bool ownerless = containerAligned_ && parentWidget() == nullptr && Module().application;
    // Passing windowFlags() keeps the dialog a top-level window while the host's main form becomes
    // its owner; embedded forms and forms that already have a parent keep theirs.
    if (QWidget* main = ownerless ? Module().application->mainForm() : nullptr) setParent(main, windowFlags());
    PrepareFormControls(*this);
    RunFormPreparationSteps(*this);
    ApplyFunctionRights(*this, className_);
    // Stored grid layouts come after the rights, as the operator left them.
    if (TgtBGSZManager* layouts = GridLayoutManager()) layouts->ApplyLayouts(*this);
    // Runs before FormCreate so that the descendant's create handler sees the final container
    // size.
    layoutContainer();
    FormCreate();
}

// Until InitializeForm has stored the name, it is computed from the object on each call.
QString TBaseDLLForm::FormClassName() const { return className_.isEmpty() ? ClassNameOf(*this) : className_; }

bool TBaseDLLForm::OpenQuery(platform::db::Query& query, const QString& sql, const platform::db::Params& params) {
    CheckEditGuard(*this);
    return ::OpenQuery(query, sql, params);
}

void TBaseDLLForm::OpenDataSet(platform::db::CachedDataSet& dataSet, const QString& sql,
                               const platform::db::Params& params) {
    CheckEditGuard(*this);
    ::OpenDataSet(dataSet, sql, params);
}

std::unique_ptr<platform::db::Query> TBaseDLLForm::OpenNewQuery(const QString& sql,
                                                               const platform::db::Params& params) {
    CheckEditGuard(*this);
    return ::OpenNewQuery(sql, params);
}

// Dialogs close as QDialog does; a docked page asks CanClose, and an exception there counts as a
// refusal because closing stays false.
void TBaseDLLForm::closeEvent(QCloseEvent* event) {
    if (DockMode != 1) {
        QDialog::closeEvent(event);
        return;
    }
    bool closing = false;
    RunGuarded([&] { closing = CanClose(); });
    if (!closing) {
        event->ignore();
        return;
    }
    event->accept();
    // An accepted docked page frees itself once the event has returned.
    deleteLater();
}

void TBaseDLLForm::keyPressEvent(QKeyEvent* event) {
    // A docked page is no dialog: Escape must not hide it, nor Enter press a button.
    if (DockMode == 1)
        QWidget::keyPressEvent(event);
    else
        QDialog::keyPressEvent(event);
}

void TBaseDLLForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutContainer();
}

void TBaseDLLForm::layoutContainer() {
    scrollArea_->setGeometry(rect());
    if (containerAligned_) return;
    // A docked page keeps its minimum size and scrolls inside a smaller panel.
    const FormSizeLimits& limits = Session().SizeLimits;
    // Example: a 600×400 page with a minimum of 800×500 and margins of 20 and 30 gets a 780×470
    // container, which scrolls inside the area.
    pnlBaseFormContainer->resize(std::max(width(), limits.minWidth) - limits.widthMargin,
                                 std::max(height(), limits.minHeight) - limits.heightMargin);
}

void FocusControl(TBaseDLLForm& form, QWidget* control) {
    // The control is remembered even when it cannot take the focus now, and null clears it.
    form.FocusedControl = control;
    if (control != nullptr && control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
}
