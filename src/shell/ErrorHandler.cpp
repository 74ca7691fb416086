/*
 * Turns exceptions into error boxes. RunCommand runs a command, and on any exception calls
 * ShowCurrentException, which rethrows it to pick the text by type. The program's own errors show
 * their message and detail, standard exceptions show a general message plus what(), and anything
 * else shows the general message alone.
 */
#include "shell/ErrorHandler.h"

#include "show/LumoraError.h"

#include <exception>
#include <string>

namespace lumora {

std::string ErrorBoxText(const ELumoraError& error)
{
    const std::string message = error.what();
    const std::string& why = error.detail();
    // The detail is left out when the message already contains it. Example: message "Cannot read:
    // disk full" with detail "disk full" gives the message alone.
    if (why.empty() || message.find(why) != std::string::npos)
        return message;
    return message + "\n" + why;
}

void ShowCurrentException(IUserInterface& ui)
{
    try {
        // A bare throw rethrows the exception currently being handled. Called outside a catch
        // block, it ends the program through std::terminate.
        throw;
    } catch (const ELumoraError& e) {
        ui.error(ErrorBoxText(e));
    } catch (const std::exception& e) {
        const std::string why = e.what();
        // An empty what() adds no second line.
        ui.error(why.empty() ? std::string(kMsgUnexpectedError) : std::string(kMsgUnexpectedError) + "\n" + why);
    } catch (...) {
        ui.error(kMsgUnexpectedError);
    }
}

bool RunCommand(IUserInterface& ui, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (...) {
        ShowCurrentException(ui);
        return false;
    }
}

} // namespace lumora
