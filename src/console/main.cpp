/*
 * Builds the console on the real services, shows its main window and runs the event loop.
 */
#include "app/TarvineApplication.h"
#include "app/TfTarvine.h"
#include "console/Console.h"

int main(int argc, char *argv[])
{
    app::TarvineApplication application(argc, argv);
    console::Console console(app::Services::real());
    console.window().show();
    return application.exec();
}
