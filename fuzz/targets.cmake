# The fuzz targets, each built from fuzz/<name>_fuzz.cpp and run as the test
# fuzz.<name>.
set(TORIX_FUZZ_TARGETS header slot font picture)
