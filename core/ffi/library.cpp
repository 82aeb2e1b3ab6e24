// The exported C functions of libtanviro.so live in this folder; each one turns
// its arguments into calls on the core components and wraps the outcome in the
// JSON envelope.
#include "tanviro/tanviro.h"
