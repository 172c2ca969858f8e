#include "platform/net/HttpTransport.h"
