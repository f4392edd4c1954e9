#pragma once
// The flat int array through which the program hands one slot's definition in and out:
// [0] kind; kind 0: [1] n, codes; kind 1: [1] interval, [2] n, codes;
// kind 2: [1] play mode, [2] cycles, [3] step format, [4] interval, [5] n, then codes
// (step format 0) or code/delay pairs (otherwise, the last delay optional).
#include <memory>

#include "KeyDefine.h"

namespace hwi {

// Builds a definition for layer 1..3 and key 1..66 from `count` ints. Null when the kind is
// unknown, the array is shorter than it claims, or the wire format cannot carry it.
std::unique_ptr<CKeyDefine> DefineFromArray(int layer, int key, const int* values, int count);

// Ints DefineToArray writes for a definition (null: an empty slot).
int ArrayLength(const CKeyDefine* define);

// Writes the definition (null: kind 0 with no codes). False, with nothing written, when
// capacity is smaller than ArrayLength. The last step's delay of a paired macro is not written.
bool DefineToArray(const CKeyDefine* define, int* values, int capacity);

}  // namespace hwi
