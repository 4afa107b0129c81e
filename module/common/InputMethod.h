#pragma once

// True when the user is typing through an input method editor (pinyin,
// wubi), so that a key press is not a search key. On Linux this is a best
// effort: the input method's panel is visible, or an input method framework
// is configured (QT_IM_MODULE) and the input locale is Chinese, Japanese or
// Korean. Without an input method (offscreen, plain X keyboard) false.
bool IsImeActive();
