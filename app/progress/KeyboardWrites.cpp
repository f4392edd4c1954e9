/*
 * Keeps one KeyboardWrites object for the whole program, built on first use.
 */
#include "app/progress/KeyboardWrites.h"

namespace qv {

KeyboardWrites& KeyboardWrites::Instance() {
    static KeyboardWrites instance;
    return instance;
}

}  // namespace qv
