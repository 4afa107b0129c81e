/*
 * Gives embedded frames the preparation steps of the forms. The constructor fills the frame with
 * pnlBaseFormContainer through a margin-free layout. InitializeFrame applies colour, control
 * preparation, rights and grid layouts, and the destructor reports the frame's class and
 * PageNumber to the host.
 */
#include "module/framework/UnitBaseDLLFrame.h"

#include "module/framework/FormPreparation.h"
#include "module/framework/FunctionRights.h"
#include "module/framework/GridLayouts/TgtBGSZManager.h"
#include "module/framework/HostMessages.h"
#include "module/framework/ModuleState.h"

#include <QVBoxLayout>

TBaseDLLFrame::TBaseDLLFrame(QWidget* parent) : QFrame(parent) {
    pnlBaseFormContainer = new QWidget(this);
    pnlBaseFormContainer->setObjectName(QStringLiteral("pnlBaseFormContainer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlBaseFormContainer);
}

TBaseDLLFrame::~TBaseDLLFrame() {
    try {
        // Falls back to the object's class name when InitializeFrame never ran.
        SendHostMessage(QStringLiteral("CLOSEMAINFORMACTIVEPAGE@%1,%2,%3")
                            .arg(ModuleFileName(), className_.isEmpty() ? ClassNameOf(*this) : className_,
                                 QString::number(PageNumber)));
    } catch (...) {
        // A destructor must not throw; the host then keeps a stale page.
    }
}

void TBaseDLLFrame::InitializeFrame() {
    className_ = ClassNameOf(*this);
    ApplyWindowColor(*this, FormBackColor());
    PrepareFormControls(*this);
    RunFormPreparationSteps(*this);
    ApplyFunctionRights(*this, className_);
    // Stored grid layouts come after the rights, as in TBaseDLLForm.
    if (TgtBGSZManager* layouts = GridLayoutManager()) layouts->ApplyLayouts(*this);
}
