// The one source of a target that only makes a shared precompiled header
// (ravonel_precompile in cmake/RavonelLayers.cmake).
