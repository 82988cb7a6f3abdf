// The coroutine library, wherever the standard library keeps it. libc++ 13 (the browser build's)
// still has it only as <experimental/coroutine>, which clang 14 accepts in C++20; everything
// else has <coroutine>. Code names the types through platform::, never through std:: directly.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace platform::co
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace platform::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace platform::co
#else
#error "no coroutine library"
#endif
