// The radio simulator the tests run against.
int main() { return 0; }
