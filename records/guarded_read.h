// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Looking at the bytes of a mapped file that another program may cut short at any moment: a page
// behind the file's new end is gone from the mapping, and touching it raises SIGBUS, which would
// end the program. Under the guard that signal, for a byte of the mapping being looked at, stops
// the look instead, and the caller learns that the file was cut short.

#include <cstddef>

namespace records {

// Runs `look(context)` on this thread, which reads bytes of [begin, begin + length) only.
// False when a page of that range was gone (the look was stopped at that byte), else true.
// The look is left midway, so it must own nothing that needs destroying (no object with a
// destructor of its own in its frames) and may only add to what its context points to.
bool ReadGuarded(const char* begin, size_t length, void (*look)(void* context), void* context);

// The same for a callable object, which the guard calls without arguments.
template <class Look>
bool ReadGuarded(const char* begin, size_t length, Look& look) {
  return ReadGuarded(
      begin, length, [](void* context) { (*static_cast<Look*>(context))(); }, &look);
}

}  // namespace records
