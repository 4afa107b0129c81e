#pragma once

#include <QString>

class QWidget;

// The input checks an administrator configures per form and operation in
// XT_MKKJJC (rows of the system code, form class and operation that are in
// force, by JCSXH0 then KJJCID): KJNAME names a control of the form, JZQZLB
// lists the refused values separated by "," ("null" is the empty value; an
// empty list refuses only the empty value), TSCZLB is how the prompt JZTSXX
// is put. An enabled line edit, text edit, combo box (its current text) or
// date edit of that name whose trimmed text equals a refused value (case
// ignored) gets the focus and the prompt: kind "2" asks it with
// "，要继续操作吗？" as Yes/No, kind "1" the same as OK/Cancel, any other kind
// shows it and refuses.
//
// Answers whether the operation may go on: false at the first refusal (the
// rest is not asked), true when every prompt was answered to go on. A
// failure to read the rules shows "进行'<operation>'的动态校验输入时出错，错误信息："
// with its text and answers false.
bool PassesConfiguredInputChecks(QWidget& form, const QString& systemCode, const QString& formClass,
                                 const QString& operation);
