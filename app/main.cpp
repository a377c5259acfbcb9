#include "engine/testing/app.h"

int main(int argc, char** argv) { return engine::App::Main({argv, argv + argc}); }
