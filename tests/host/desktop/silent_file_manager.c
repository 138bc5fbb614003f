/* A file manager that never answers: owns org.freedesktop.FileManager1 on the session bus
 * of DBUS_SESSION_BUS_ADDRESS, writes "ready" once it does, then one line per ShowItems
 * call (its items, separated by spaces) and keeps every call waiting until it is ended. */
#include <gio/gio.h>
#include <stdio.h>

static const char kInterface[] =
    "<node><interface name='org.freedesktop.FileManager1'><method name='ShowItems'>"
    "<arg type='as' direction='in'/><arg type='s' direction='in'/></method></interface></node>";

static void on_call(GDBusConnection* bus, const gchar* sender, const gchar* path,
                    const gchar* interface, const gchar* method, GVariant* parameters,
                    GDBusMethodInvocation* invocation, gpointer unused) {
  (void)bus, (void)sender, (void)path, (void)interface, (void)method, (void)unused;
  GVariantIter* items;
  const gchar* startup;
  const gchar* item;
  const char* separator = "";
  g_variant_get(parameters, "(as&s)", &items, &startup);
  while (g_variant_iter_next(items, "&s", &item)) {
    printf("%s%s", separator, item);
    separator = " ";
  }
  printf("\n");
  fflush(stdout);
  g_variant_iter_free(items);
  g_object_ref(invocation); /* never answered */
}

static void on_owned(GDBusConnection* bus, const gchar* name, gpointer unused) {
  (void)bus, (void)name, (void)unused;
  printf("ready\n");
  fflush(stdout);
}

static void on_lost(GDBusConnection* bus, const gchar* name, gpointer loop) {
  (void)bus, (void)name;
  g_main_loop_quit(loop);
}

int main(void) {
  static const GDBusInterfaceVTable kVtable = {on_call, NULL, NULL, {0}};
  GMainLoop* loop = g_main_loop_new(NULL, FALSE);
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, NULL, NULL);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, NULL);
  if (!bus || !node) return 1;
  g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1", node->interfaces[0],
                                    &kVtable, NULL, NULL, NULL);
  g_bus_own_name_on_connection(bus, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE,
                               on_owned, on_lost, loop, NULL);
  g_main_loop_run(loop);
  return 1;
}
