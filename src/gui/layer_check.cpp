// The translation unit of the layers' link probes (see CMakeLists.txt).
