/* Preloaded into the programs of a test session: dlclose() keeps every library loaded.
 * A library unloaded before exit takes its static data with it, and LeakSanitizer then
 * reports what that data still pointed to as leaked from an "<unknown module>", which no
 * suppression can name. Mesa's swrast_dri.so does this when Qt ends EGL on native Wayland.
 * Kept loaded, such memory stays reachable, and a real leak in a library shows its name.
 * Build: cc -shared -fPIC -O2 -o keep_modules.so keep_modules.c
 */
int dlclose(void *handle) {
	(void)handle;
	return 0;
}
