/*
 * Maps an error code left by the transfer worker to a Russian log text. The text is then turned
 * into the requested language's Windows-1251 line through the message catalog. Codes 17 to 29 each
 * have their own text.
 */
#include "operations/LinkErrorMessage.h"

#include "model/MessageCatalog.h"

std::string LinkErrorMessage(int code, Language language) {
    const char* text;
    switch (code) {
    case 17:
        text = "Ошибка контрольной суммы !!!";
        break;
    case 18:
        text = "Ошибка Неверный ответ !!!";
        break;
    case 19:
        text = "Ошибка длины блока!!!";
        break;
    case 20:
        text = "Ошибка сигнатуры!!!";
        break;
    case 21:
        text = "Ошибка установки скорости обмена!!!";
        break;
    case 22:
        text = "Ошибка указателя на буфер!!!";
        break;
    case 23:
        text = "Ошибка Несовпадение данных при сравнении!!!";
        break;
    case 24:
        text = "Ошибка Ответ не получен за отведенное время!!!";
        break;
    case 25:
        text = "Ошибка Неизвестная команда!!!";
        break;
    case 26:
        text = "Ошибка не доступно!!!";
        break;
    case 27:
        text = "Ошибка данных!!!";
        break;
    case 28:
        text = "Ошибка последовательности команд!!!";
        break;
    case 29:
        text = "Ошибка совместимости!!!";
        break;
    // Every code outside 17 to 29, including 0 and negative codes, gets this generic text.
    default:
        text = "Ошибка !!!";
        break;
    }
    // The Russian source text is what the catalog for the chosen language is asked for; the result
    // is Windows-1251.
    return MessageCatalog(language).Cp1251(text);
}
