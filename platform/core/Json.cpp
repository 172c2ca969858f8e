#include "platform/core/Json.h"
