#pragma once

// The formats the module uses wherever a date, time or amount becomes text
// without a format of its own.
inline constexpr const char* kDateFormat = "yyyy-MM-dd";
inline constexpr const char* kTimeFormat = "HH:mm:ss";
inline constexpr const char* kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
inline constexpr int kCurrencyDecimals = 2;
