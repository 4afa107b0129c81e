#pragma once

#include <exception>
#include <functional>
#include <utility>

// Ends the current operation quietly: whoever raised it has told the user
// already. The module's guard swallows it.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

// Runs body so that nothing escapes into the Qt event loop or the host: a
// SilentAbort ends it quietly, any other exception shows the error dialog
// with its message. An operation that ends so rolls back the transaction it
// left open (the outermost guard does), so that no later Commit keeps half
// of its writing. Answers true when body ran to its end.
bool RunGuarded(const std::function<void()>& body);

// Wraps an event handler without arguments in the guard, for connect().
template <class Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)] { RunGuarded(handler); };
}
