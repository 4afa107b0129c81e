/*
 * Wraps dlopen, dlsym and dlclose in an owning object. open loads a library and replaces any
 * earlier one, resolve looks up symbols in it, and close or the destructor unloads it. Each
 * failure leaves a readable message in error_, taken from dlerror when the system gives one. Moves
 * hand the handle over and null it in the source, so only one object calls dlclose for it.
 */
#include "platform/native/NativeLibrary.h"

#include <QFile>

#include <dlfcn.h>

#include <utility>

namespace platform::native {

namespace {

QString lastDlError(const QString& fallback) {
    const char* text = dlerror();
    return text != nullptr ? QString::fromLocal8Bit(text) : fallback;
}

}  // namespace

NativeLibrary::~NativeLibrary() { close(); }

NativeLibrary::NativeLibrary(NativeLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), path_(std::move(other.path_)), error_(std::move(other.error_)) {}

NativeLibrary& NativeLibrary::operator=(NativeLibrary&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool NativeLibrary::open(const QString& path) {
    // Closing first means a failed open leaves nothing loaded, while path_ still names the path
    // that was attempted.
    close();
    path_ = path;
    error_.clear();
    if (path.isEmpty()) {
        error_ = QStringLiteral("no library path given");
        return false;
    }
    // Clears any stale dlerror message so that the one read after a failure belongs to this call.
    dlerror();
    // RTLD_LOCAL: the library's symbols stay its own, so two libraries that
    // export the same names do not answer for each other.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        error_ = lastDlError(path + QStringLiteral(": cannot be loaded"));
        return false;
    }
    return true;
}

void NativeLibrary::close() {
    // exchange nulls handle_ before dlclose runs, so isOpen turns false and a second close does
    // nothing.
    if (handle_ != nullptr) dlclose(std::exchange(handle_, nullptr));
}

void* NativeLibrary::resolve(const char* symbol) {
    error_.clear();
    if (handle_ == nullptr) {
        error_ = QStringLiteral("library not loaded: ") + path_;
        return nullptr;
    }
    dlerror();
    void* address = dlsym(handle_, symbol);
    // A null address counts as failure. When the symbol exists but its value is null, dlerror
    // reports nothing and the fallback text is used.
    if (address == nullptr) {
        error_ = lastDlError(QString::fromLatin1(symbol) + QStringLiteral(": symbol is null"));
        return nullptr;
    }
    return address;
}

}  // namespace platform::native
