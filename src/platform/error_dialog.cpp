/*
 * Shows a modal GTK error dialog with no parent window and blocks in gtk_dialog_run until it is
 * closed, then destroys it.
 */
#include "platform/error_dialog.hpp"

#include <gtk/gtk.h>

namespace kv::platform {

void show_error_dialog(const std::string& message, const std::string& detail) {
  // Both texts go through "%s", so a "%" in a message is shown as it is and not read as a format.
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_CLOSE, "%s", message.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", detail.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Error");
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

}  // namespace kv::platform
