// Compiled on its own so that the interface's header stays self-contained.
#include "core/storage/secret_store.h"
