#pragma once

// The C interface of a hospital card library on Linux: a shared library
// (ICK DLL setting, "ICK_DLL.so" beside the host program by default) that
// exports these two functions with C linkage and the platform's normal
// calling convention.
//
// Texts are GBK, zero-terminated. An output text goes into the caller's
// buffer of the given size in bytes (the terminating zero included); the
// library writes at most size bytes and always terminates what it writes.

extern "C" {

// Reads the hospital IC card in the reader.
//   mode        "1" (read the card number)
//   port        serial port number of the reader (ICK COM), 0 when not set
//   deviceType  reader device type (ICK ICKJ), e.g. "MW-CPU"
//   cardKind    in: the accepted card kinds separated by "," (empty: any);
//               out: the kind code written on the card
//   cardNumber  out: the card number; on failure, the reader's status text
//   cardText    out: the further card data, fields separated by "|":
//               hospital code | internal number | chip type ("SLE4442",
//               "SLE4428") | origin ("OLD": issued by the previous card
//               system, "OLDSYS": issued by a system before it; empty: ours)
// Answers 1 when a card was read, 0 otherwise.
using IckReadCardFunction = int(const char* mode, int port, const char* deviceType, char* cardKind,
                                int cardKindSize, char* cardNumber, int cardNumberSize, char* cardText,
                                int cardTextSize);
inline constexpr const char* kIckReadCardSymbol = "ICK_DKH";

// Reads a magnetic card.
//   mode       "1"
//   portText   the reader port as configured (ICK COM)
//   parameter  the reader input port (ICK COMIN)
//   buffer     out: the card number
// Answers 0 on success; any other value is the reader's error code.
using MagneticReadCardFunction = int(const char* mode, const char* portText, const char* parameter, char* buffer,
                                     int bufferSize);
inline constexpr const char* kMagneticReadCardSymbol = "CK_DKH";

// Buffer sizes the module hands to these functions.
inline constexpr int kCardTextSize = 256;

}  // extern "C"
