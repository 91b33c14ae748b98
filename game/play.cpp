// The play started from the launcher's start button: title, games, return.
#include "launcher/main_form.h"

void TForm1::BitBtn2Click() {}
