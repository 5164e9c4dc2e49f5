<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ChannelSheet</name>
    <message>
        <location filename="../src/report/ChannelSheet.cpp" line="181"/>
        <source>Конфигурация не сохранена в файл</source>
        <translation>Configuration not saved to a file</translation>
    </message>
    <message>
        <location filename="../src/report/ChannelSheet.cpp" line="182"/>
        <source>Файл конфигурации: %1</source>
        <translation>Configuration file: %1</translation>
    </message>
    <message>
        <location filename="../src/report/ChannelSheet.cpp" line="185"/>
        <source>Радиостанция: %1, серийный номер %2</source>
        <translation>Radio: %1, serial number %2</translation>
    </message>
    <message>
        <location filename="../src/report/ChannelSheet.cpp" line="188"/>
        <source>Дата: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <location filename="../src/report/ChannelSheet.cpp" line="191"/>
        <source>Занятых ячеек: %1</source>
        <translation>Used slots: %1</translation>
    </message>
    <message>
        <location filename="../src/report/ChannelSheet.cpp" line="205"/>
        <source>Список каналов</source>
        <translation>Channel List</translation>
    </message>
    <message>
        <location filename="../src/report/ChannelSheet.cpp" line="255"/>
        <source>Занятых ячеек нет</source>
        <translation>No used slots</translation>
    </message>
    <message>
        <location filename="../src/report/ChannelSheet.cpp" line="260"/>
        <source>Страница %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>PrintActions</name>
    <message>
        <location filename="../src/ui/PrintActions.cpp" line="29"/>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <location filename="../src/ui/PrintActions.cpp" line="33"/>
        <source>Предварительный просмотр…</source>
        <translation>Print Preview…</translation>
    </message>
    <message>
        <location filename="../src/ui/PrintActions.cpp" line="36"/>
        <source>Отчёт о программировании…</source>
        <translation>Programming Report…</translation>
    </message>
    <message>
        <location filename="../src/ui/PrintActions.cpp" line="77"/>
        <source>Печать списка каналов</source>
        <translation>Print Channel List</translation>
    </message>
    <message>
        <location filename="../src/ui/PrintActions.cpp" line="86"/>
        <source>Предварительный просмотр списка каналов</source>
        <translation>Channel List Preview</translation>
    </message>
</context>
<context>
    <name>ProgrammingReport</name>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="32"/>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="36"/>
        <source>каналы 0–99</source>
        <translation>channels 0–99</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="38"/>
        <source>каналы 100–199</source>
        <translation>channels 100–199</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="40"/>
        <source>настройки</source>
        <translation>settings</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="49"/>
        <source>восстановление из резервной копии</source>
        <translation>restore from a backup</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="52"/>
        <source>пробная запись (в радиостанцию ничего не записано)</source>
        <translation>dry run (nothing written to the radio)</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="54"/>
        <source>запись конфигурации</source>
        <translation>configuration write</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="59"/>
        <source>выполнено успешно</source>
        <translation>succeeded</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="61"/>
        <source>отказано, в радиостанцию ничего не записано</source>
        <translation>refused, nothing written to the radio</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="64"/>
        <source>порт не открыт</source>
        <translation>port not opened</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="66"/>
        <source>ошибка связи с радиостанцией</source>
        <translation>link error with the radio</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="68"/>
        <source>ошибка в таблице радиостанции</source>
        <translation>error in a table of the radio</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="70"/>
        <source>прервано</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="72"/>
        <source>резервная копия не сохранена, запись не начата</source>
        <translation>backup not saved, write not started</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="75"/>
        <source>проверка не пройдена</source>
        <translation>verify failed</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="76"/>
        <source>не выполнено</source>
        <translation>not run</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="82"/>
        <source>не выполнялась (ничего не записано)</source>
        <translation>not done (nothing written)</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="84"/>
        <source>не выполнялась (отключена)</source>
        <translation>not done (switched off)</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="86"/>
        <source>пройдена: прочитанное совпало с записанным</source>
        <translation>passed: read back as written</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="89"/>
        <source>не пройдена: прочитанное не совпало с записанным</source>
        <translation>failed: read back differs from what was written</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="91"/>
        <source>не выполнена: операция не дошла до проверки</source>
        <translation>not done: the operation ended before it</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="102"/>
        <source>не сделана</source>
        <translation>none made</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="110"/>
        <source>Отчёт о восстановлении радиостанции</source>
        <translation>Radio Restore Report</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="112"/>
        <source>Отчёт о программировании радиостанции</source>
        <translation>Radio Programming Report</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="135"/>
        <source>Тип радиостанции</source>
        <translation>Radio type</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="138"/>
        <source>Серийный номер</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="140"/>
        <source>не сообщён радиостанцией</source>
        <translation>not reported by the radio</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="142"/>
        <source>Версия прошивки</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="143"/>
        <source>Счётчик программирований</source>
        <translation>Programming count</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="145"/>
        <source>Операция</source>
        <translation>Operation</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="146"/>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="148"/>
        <source>Рабочее место</source>
        <translation>Bench</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="149"/>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="150"/>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="151"/>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="155"/>
        <source>Восстановлено из резервной копии</source>
        <translation>Restored from backup</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="158"/>
        <source>Файл конфигурации</source>
        <translation>Configuration file</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="160"/>
        <source>SHA-256 файла</source>
        <translation>File SHA-256</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="164"/>
        <source>План</source>
        <translation>Plan</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="165"/>
        <source>%1, строка %2</source>
        <translation>%1, row %2</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="169"/>
        <source>Записанные таблицы</source>
        <translation>Tables written</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="171"/>
        <source>Таблицы без изменений</source>
        <translation>Tables unchanged</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="174"/>
        <source>Изменено каналов</source>
        <translation>Channels changed</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="177"/>
        <source>Изменено параметров настроек</source>
        <translation>Settings changed</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="181"/>
        <source>Проверка записи</source>
        <translation>Verify</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="182"/>
        <source>Резервная копия перед записью</source>
        <translation>Backup before writing</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="185"/>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="187"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="189"/>
        <source>Запись в журнале</source>
        <translation>History record</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="268"/>
        <source>Программирование выполнил: %1</source>
        <translation>Programmed by: %1</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="273"/>
        <source>Радиостанцию получил: %1</source>
        <translation>Radio received by: %1</translation>
    </message>
</context>
</TS>
