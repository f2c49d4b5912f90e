#pragma once
// The system helpers in one include: strings, numbers, money, dates, times,
// Booleans and lists.
#include "framework/system/kv_system_arrays.h"
#include "framework/system/kv_system_boolean.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_numeric.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_time.h"
#include "framework/system/kv_system_types.h"
