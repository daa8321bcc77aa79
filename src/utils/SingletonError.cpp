/*
 * Builds the Polish message that the named class may have only one instance.
 */
#include "utils/SingletonError.h"

SingletonError::SingletonError(const std::string& className)
    : std::logic_error("Singleton \"" + className + "\" może mieć tylko jedną instancję!") {}
