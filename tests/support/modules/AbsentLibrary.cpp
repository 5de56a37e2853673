// A library that is built but never installed where the loader looks, so that a module linking
// it cannot load, as on a computer without the libraries a module needs.
extern "C" int KaroviAbsentLibraryValue() { return 1; }
