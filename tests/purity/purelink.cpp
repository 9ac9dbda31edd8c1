// Linked with every object of the pure libraries and nothing else: the link
// fails when one of them calls into a screen or a platform.
int main() { return 0; }
