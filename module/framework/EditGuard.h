#pragma once

class TBaseDLLForm;

// Before a form opens a query: at guard level "1", the first editable line or
// text edit (in component order) whose trimmed text contains a forbidden word
// (word by word, case ignored) gets "编辑框中含有非法字符" and the focus, and
// the query is not opened (SilentAbort). Any other level lets everything pass.
void CheckEditGuard(TBaseDLLForm& form);
