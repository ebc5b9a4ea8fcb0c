// Compiled only by the bounds tests, which expect this include to fail.
#include GRENDAX_FORBIDDEN_HEADER
