// Built only by the layer tests: includes a header that the probe's layer must not be able to see.
#include VX_PROBE_HEADER
