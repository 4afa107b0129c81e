#pragma once

#include "module/surgery/Ssxxwh/WorkbenchWriting.h"

// What the workbench's two saves share inside their transaction.

// How a database error ends a workbench save: "提示：" and the server's text.
writing::Outcome PromptedDatabaseFailure(const QString& serverMessage);

// Writes the arrangement into the surgery record (throws writing::Refusal
// for an unknown staff card or lists too long for their columns, and when
// the surgery is not where the write expects it). An arrangement is written
// only to a scheduled or registered surgery; an adjustment only to one whose
// anaesthesia was arranged.
enum class AnaesthesiaWrite { Arrangement, Adjustment };
void WriteAnaesthesia(qint64 surgeryNumber, const AnaesthesiaArrangement& arrangement, AnaesthesiaWrite write);
