#pragma once

#include <QString>

// The laboratory system's result viewer, a library loaded for each call and
// unloaded afterwards: "libQueryresult.so" or "Queryresult.so" (name matched
// regardless of letter case) in the host program's folder.
//
// Its entry point has this C signature:
//   extern "C" int QueryJgFromLis7(const char* request);
// request is the caller's query text in GBK (never null); the answer is
// nonzero when the viewer found laboratory records.
using QueryJgFromLis7Function = int (*)(const char* request);

// Calls the viewer with request. False, with the message shown, when it
// finds no records ("查找不到检验记录!"), when the library is missing, cannot
// be loaded or lacks the entry point. A request with a character that has
// no GBK form raises platform::text::EncodingError before anything is loaded.
bool QueryLisResult(const QString& request);
