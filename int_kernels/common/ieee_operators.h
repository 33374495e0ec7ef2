// The compiled std_logic_1164 vector operators as the integer kernels export
// them, and the names the process templates call them by.
#pragma once

#include <cstdint>

#include "frame/export.h"

VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_5(void* image, void* area, uint8_t* frame);  // and
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_6(void* image, void* area, uint8_t* frame);  // or
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_7(void* image, void* area, uint8_t* frame);  // xor

namespace velta::ik {
inline constexpr auto ieee_and = &ieee_p_9a7ef1cb_sub_5;
inline constexpr auto ieee_or = &ieee_p_9a7ef1cb_sub_6;
inline constexpr auto ieee_xor = &ieee_p_9a7ef1cb_sub_7;
}  // namespace velta::ik
