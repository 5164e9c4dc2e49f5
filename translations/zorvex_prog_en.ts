<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BulkEdit</name>
    <message>
        <location filename="../src/ui/BulkEdit.cpp" line="102"/>
        <source>Канал %1: %2.</source>
        <translation>Channel %1: %2.</translation>
    </message>
    <message>
        <location filename="../src/ui/BulkEdit.cpp" line="103"/>
        <source>Каналы %1: %2.</source>
        <translation>Channels %1: %2.</translation>
    </message>
</context>
<context>
    <name>CellPainter</name>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="52"/>
        <source>Ячейка</source>
        <translation>Slot</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="53"/>
        <source>Номер
канала</source>
        <translation>Chan.
number</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="54"/>
        <source>Полоса
(кГц)</source>
        <translation>Channel
width
(kHz)</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="55"/>
        <source>Рабочая
частота
(Гц)</source>
        <translation>Frequency
(Hz)</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="56"/>
        <source>Субтон
CTCSS(Гц)
или
DCS</source>
        <translation>CTCSS(Hz)
or
DCS</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="57"/>
        <source>Вызывной
тон
(Гц)</source>
        <translation>Call
tone
(Hz)</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="58"/>
        <source>Порог
ШП</source>
        <translation>SQL
level</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="59"/>
        <source>Мощность
передачи
мин/макс
(Вт)</source>
        <translation>TX
power
min/max
(W)</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="60"/>
        <source>Рабочий
канал</source>
        <translation>Active
channel</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="61"/>
        <source>Скан</source>
        <translation>Scan</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="62"/>
        <source>УПР</source>
        <translation>Scr.</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="63"/>
        <source>Время
непрерывной
передачи
ограничено</source>
        <translation>TX
time
limited</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="64"/>
        <source>Передача
на
занятом
канале</source>
        <translation>TX on
busy
channel</translation>
    </message>
    <message>
        <location filename="../src/report/CellPainter.cpp" line="69"/>
        <source>Ф%1</source>
        <translation>F%1</translation>
    </message>
</context>
<context>
    <name>ChannelFit</name>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="11"/>
        <source>25 кГц</source>
        <translation>25 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="12"/>
        <source>12,5 кГц</source>
        <translation>12.5 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="39"/>
        <source>частота приема вне диапазона</source>
        <translation>RX frequency out of range</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="41"/>
        <source>частота приема вне сетки полосы %1</source>
        <translation>RX frequency off the %1 channel raster</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="44"/>
        <source>частота передачи вне диапазона</source>
        <translation>TX frequency out of range</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="46"/>
        <source>частота передачи вне сетки полосы %1</source>
        <translation>TX frequency off the %1 channel raster</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="49"/>
        <source>вызывной тон приема вне 400..3000 Гц</source>
        <translation>RX call tone outside 400..3000 Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="52"/>
        <source>вызывной тон передачи вне 400..3000 Гц</source>
        <translation>TX call tone outside 400..3000 Hz</translation>
    </message>
</context>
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
    <name>CompareActions</name>
    <message>
        <location filename="../src/ui/CompareActions.cpp" line="30"/>
        <source>Сравнить с радиостанцией…</source>
        <translation>Compare with Radio…</translation>
    </message>
</context>
<context>
    <name>DifferencesWindow</name>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="17"/>
        <source>Сравнение с радиостанцией</source>
        <translation>Compare with Radio</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="18"/>
        <source>Изменения при записи</source>
        <translation>Changes Being Written</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="26"/>
        <source>Где</source>
        <translation>Where</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="26"/>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="26"/>
        <source>В радиостанции</source>
        <translation>In the radio</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="27"/>
        <source>В конфигурации</source>
        <translation>In the configuration</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="27"/>
        <source>Будет записано</source>
        <translation>To be written</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="46"/>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="50"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="68"/>
        <source>Ячейка %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="70"/>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="72"/>
        <source>Диапазон частот</source>
        <translation>Frequency range</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="74"/>
        <source>Название флага %1</source>
        <translation>Flag caption %1</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="89"/>
        <source>Запись ничего не меняет в радиостанции.</source>
        <translation>The write changes nothing in the radio.</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="90"/>
        <source>Будет изменено каналов: %1, параметров настроек: %2.</source>
        <translation>Channels to change: %1, settings to change: %2.</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="95"/>
        <source>Радиостанция содержит ту же конфигурацию, что и открытая: различий нет.</source>
        <translation>The radio holds the same configuration as the one open: no differences.</translation>
    </message>
    <message>
        <location filename="../src/ui/DifferencesWindow.cpp" line="96"/>
        <source>Различий: %1 (каналов: %2, параметров настроек: %3).</source>
        <translation>Differences: %1 (channels: %2, settings: %3).</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <location filename="../src/ui/EditHistory.cpp" line="65"/>
        <source>изменение канала %1</source>
        <translation>change of channel %1</translation>
    </message>
    <message>
        <location filename="../src/ui/EditHistory.cpp" line="72"/>
        <source>изменение каналов %1</source>
        <translation>change of channels %1</translation>
    </message>
    <message>
        <location filename="../src/ui/EditHistory.cpp" line="81"/>
        <source>изменение настроек</source>
        <translation>change of settings</translation>
    </message>
</context>
<context>
    <name>FileActions</name>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="64"/>
        <source>Изменения каналов и настроек не сохранены в файл.
Сохранить изменения?</source>
        <translation>The changes to channels and settings have not been saved to a file.
Save the changes?</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="67"/>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="68"/>
        <source>Не сохранять</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="69"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="141"/>
        <source>Строка %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="146"/>
        <source>Файл «%1» прочитан, но в нём найдены ошибки:</source>
        <translation>File “%1” was read, but it contains errors:</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="221"/>
        <source>Файл «%1» не найден.</source>
        <translation>File “%1” not found.</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="233"/>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="285"/>
        <source>Импорт каналов из CSV</source>
        <translation>Import Channels from CSV</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="301"/>
        <source>Каналы не загружены: %1.</source>
        <translation>Channels not loaded: %1.</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="309"/>
        <source>Каналы не загружены: в списке найдены ошибки.</source>
        <translation>Channels not loaded: the list contains errors.</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="312"/>
        <source>импорт каналов из CSV</source>
        <translation>import of channels from CSV</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="314"/>
        <source>Загружено каналов: %1</source>
        <translation>Channels loaded: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="318"/>
        <source>Экспорт каналов в CSV</source>
        <translation>Export Channels to CSV</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="328"/>
        <source>Ошибка при экспорте!!!</source>
        <translation>Export failed!!!</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="332"/>
        <source>Экспорт прошел успешно.</source>
        <translation>Export completed successfully.</translation>
    </message>
</context>
<context>
    <name>FileErrorText</name>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="21"/>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="24"/>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="26"/>
        <source>на диске нет свободного места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="29"/>
        <source>исчерпана дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="32"/>
        <source>превышен допустимый размер файла</source>
        <translation>file too large</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="34"/>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="36"/>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="38"/>
        <source>часть пути не является папкой</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="41"/>
        <source>файл занят другой программой</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="43"/>
        <source>слишком длинное имя файла</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="45"/>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="55"/>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="58"/>
        <source>это не файл настроек радиостанции (XML) или он повреждён</source>
        <translation>it is not a radio settings file (XML) or it is damaged</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="61"/>
        <source>ошибка записи</source>
        <translation>write error</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="70"/>
        <source>Не удалось открыть файл «%1»: %2.</source>
        <translation>Could not open file “%1”: %2.</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="73"/>
        <source>Не удалось сохранить файл «%1»: %2.</source>
        <translation>Could not save file “%1”: %2.</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="78"/>
        <source>Не удалось записать файл «%1»: %2.</source>
        <translation>Could not write file “%1”: %2.</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="90"/>
        <source>папка «%1» не существует</source>
        <translation>folder “%1” does not exist</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="93"/>
        <source>«%1» не является папкой</source>
        <translation>“%1” is not a folder</translation>
    </message>
    <message>
        <location filename="../src/ui/FileErrorText.cpp" line="96"/>
        <source>нет прав на запись в папку «%1»</source>
        <translation>no permission to write to folder “%1”</translation>
    </message>
</context>
<context>
    <name>FlagCaptions</name>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="11"/>
        <source>Ф0</source>
        <translation>F0</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="12"/>
        <source>Ф1</source>
        <translation>F1</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="13"/>
        <source>Ф2</source>
        <translation>F2</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="14"/>
        <source>Ф3</source>
        <translation>F3</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="15"/>
        <source>Ф4</source>
        <translation>F4</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="16"/>
        <source>Ф5</source>
        <translation>F5</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="17"/>
        <source>Ф6</source>
        <translation>F6</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="18"/>
        <source>Ф7</source>
        <translation>F7</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="19"/>
        <source>Ф0. Задействовать волновую сеть</source>
        <translation>F0. Use the wave network</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="20"/>
        <source>Ф1. Ретрансляция УКВ - волновая сеть</source>
        <translation>F1. VHF relay - wave network</translation>
    </message>
</context>
<context>
    <name>FleetPlanActions</name>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="34"/>
        <source>Открыть план парка…</source>
        <translation>Open Fleet Plan…</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="37"/>
        <source>Закрыть план парка</source>
        <translation>Close Fleet Plan</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="41"/>
        <source>Записывать все таблицы</source>
        <translation>Write All Tables</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="45"/>
        <source>Записывать и таблицы каналов, которые в станции уже точно такие же</source>
        <translation>Also write the channel tables that are already the same in the radio</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="84"/>
        <source>План парка: %1 (станций: %2)</source>
        <translation>Fleet plan: %1 (radios: %2)</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="105"/>
        <source>План парка не прочитан: %1</source>
        <translation>Fleet plan not read: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="111"/>
        <source>План парка «%1» не загружен: в нём найдены ошибки.</source>
        <translation>Fleet plan “%1” not loaded: it contains errors.</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="116"/>
        <source>… и еще ошибок: %1</source>
        <translation>… and %1 more errors</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="164"/>
        <source>Станция не сообщает серийного номера, в плане парка «%1» её нет. Запись не выполнена, станция не изменена.</source>
        <translation>The radio does not report a serial number, so it is not in fleet plan “%1”. Nothing was written; the radio is unchanged.</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="168"/>
        <source>Станции с серийным номером %1 нет в плане парка «%2». Запись не выполнена, станция не изменена.</source>
        <translation>No radio with serial number %1 in fleet plan “%2”. Nothing was written; the radio is unchanged.</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="173"/>
        <source>Файл конфигурации из плана парка «%1» для этой станции не прочитан (подробности в журнале). Станция не изменена.</source>
        <translation>The configuration file for this radio from fleet plan “%1” could not be read (details in the log). The radio is unchanged.</translation>
    </message>
</context>
<context>
    <name>GridActions</name>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="35"/>
        <source>Копировать строки в буфер обмена</source>
        <translation>Copy Rows to Clipboard</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="40"/>
        <source>Вставить строки из буфера обмена</source>
        <translation>Paste Rows from Clipboard</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="45"/>
        <source>Вставить пустую ячейку</source>
        <translation>Insert Empty Slot</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="50"/>
        <source>Удалить ячейку со сдвигом</source>
        <translation>Delete Slot and Shift Up</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="82"/>
        <source>Сбросить вид</source>
        <translation>Reset View</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="98"/>
        <source>Вставка из буфера обмена</source>
        <translation>Paste from Clipboard</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="108"/>
        <source>Каналы не вставлены: в строках найдены ошибки.</source>
        <translation>Channels not pasted: the rows contain errors.</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="117"/>
        <source>Каналы не вставлены: строк %1, а от ячейки %2 до конца таблицы ячеек %3.</source>
        <translation>Channels not pasted: %1 rows, but only %3 slots from slot %2 to the end of the table.</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="125"/>
        <location filename="../src/ui/GridActions.cpp" line="142"/>
        <location filename="../src/ui/GridActions.cpp" line="160"/>
        <source>изменение</source>
        <translation>change</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="135"/>
        <source>вставку из буфера обмена (каналов: %1)</source>
        <translation>paste from clipboard (channels: %1)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="145"/>
        <source>Пустая ячейка не вставлена: последняя ячейка (%1) занята, её канал выпал бы из таблицы.</source>
        <translation>Empty slot not inserted: the last slot (%1) is used, and its channel would drop out of the table.</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="153"/>
        <source>вставку пустой ячейки %1</source>
        <translation>insert empty slot %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="164"/>
        <source>удаление ячейки %1 со сдвигом</source>
        <translation>delete slot %1 and shift up</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="178"/>
        <source>Номера на индикаторе вставленных каналов уже есть у других каналов (ячейки %1). Присвоить вставленным каналам свободные номера?</source>
        <translation>Other channels already show the display numbers of the pasted channels (slots %1). Give the pasted channels free numbers?</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="200"/>
        <source>%1 (каналов: %2)</source>
        <translation>%1 (channels: %2)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="203"/>
        <source>Значение «%1» не подходит для некоторых каналов, они не изменены:
%2</source>
        <translation>The value “%1” does not suit some channels; they were not changed:
%2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="233"/>
        <source>вставку канала %1</source>
        <translation>paste channel %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="234"/>
        <source>вставку каналов %1–%2</source>
        <translation>paste channels %1–%2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="250"/>
        <location filename="../src/ui/GridActions.cpp" line="319"/>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="250"/>
        <location filename="../src/ui/GridActions.cpp" line="319"/>
        <source>%1: да</source>
        <translation>%1: yes</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="251"/>
        <location filename="../src/ui/GridActions.cpp" line="320"/>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="251"/>
        <location filename="../src/ui/GridActions.cpp" line="285"/>
        <location filename="../src/ui/GridActions.cpp" line="303"/>
        <location filename="../src/ui/GridActions.cpp" line="320"/>
        <source>%1: нет</source>
        <translation>%1: no</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="253"/>
        <source>Рабочий канал</source>
        <translation>Active channel</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="254"/>
        <source>Сканируемый канал</source>
        <translation>Scanned channel</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="255"/>
        <source>Время передачи ограничено</source>
        <translation>Transmit time limited</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="256"/>
        <source>Передача на занятом канале разрешена</source>
        <translation>Transmit on a busy channel allowed</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="260"/>
        <source>Мощность мин.</source>
        <translation>Power min.</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="261"/>
        <source>Мощность макс.</source>
        <translation>Power max.</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="264"/>
        <source>%1 Вт</source>
        <translation>%1 W</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="269"/>
        <source>Порог ШП</source>
        <translation>Squelch level</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="272"/>
        <source>Порог ШП: %1</source>
        <translation>Squelch level: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="275"/>
        <source>Полоса приема</source>
        <translation>RX channel width</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="276"/>
        <source>Полоса передачи</source>
        <translation>TX channel width</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="278"/>
        <source>12,5 кГц</source>
        <translation>12.5 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="278"/>
        <source>%1: 12,5 кГц</source>
        <translation>%1: 12.5 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="279"/>
        <source>25,0 кГц</source>
        <translation>25.0 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="279"/>
        <source>%1: 25,0 кГц</source>
        <translation>%1: 25.0 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="282"/>
        <source>Субтон приема</source>
        <translation>RX CTCSS/DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="283"/>
        <source>Субтон передачи</source>
        <translation>TX CTCSS/DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="285"/>
        <location filename="../src/ui/GridActions.cpp" line="303"/>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="300"/>
        <source>Вызывной тон приема</source>
        <translation>RX call tone</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="301"/>
        <source>Вызывной тон передачи</source>
        <translation>TX call tone</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="304"/>
        <source>Задать…</source>
        <translation>Set…</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="306"/>
        <source>%1, Гц:</source>
        <translation>%1, Hz:</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="309"/>
        <source>%1: %2 Гц</source>
        <translation>%1: %2 Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="313"/>
        <source>Дополнительные функции</source>
        <translation>Additional functions</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="324"/>
        <source>Копировать каналы</source>
        <translation>Copy Channels</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="327"/>
        <source>Вставить каналы</source>
        <translation>Paste Channels</translation>
    </message>
</context>
<context>
    <name>GridFindBar</name>
    <message>
        <location filename="../src/ui/GridFindBar.cpp" line="18"/>
        <source>частота, номер, субтон или вызывной тон</source>
        <translation>frequency, number, CTCSS/DCS or call tone</translation>
    </message>
    <message>
        <location filename="../src/ui/GridFindBar.cpp" line="24"/>
        <source>Назад</source>
        <translation>Previous</translation>
    </message>
    <message>
        <location filename="../src/ui/GridFindBar.cpp" line="25"/>
        <source>Найти ранее (Shift+Enter)</source>
        <translation>Find Previous (Shift+Enter)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridFindBar.cpp" line="27"/>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
    <message>
        <location filename="../src/ui/GridFindBar.cpp" line="28"/>
        <source>Найти далее (Enter)</source>
        <translation>Find Next (Enter)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridFindBar.cpp" line="31"/>
        <source>Закрыть (Esc)</source>
        <translation>Close (Esc)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridFindBar.cpp" line="35"/>
        <source>Найти:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <location filename="../src/ui/GridFindBar.cpp" line="72"/>
        <source>найдено: %1</source>
        <translation>found: %1</translation>
    </message>
</context>
<context>
    <name>GridToolTips</name>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="11"/>
        <source>нет</source>
        <comment>no frequency</comment>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="15"/>
        <location filename="../src/ui/GridToolTips.cpp" line="37"/>
        <source>%1 Гц</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="19"/>
        <source>25,0 кГц</source>
        <translation>25.0 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="20"/>
        <source>12,5 кГц</source>
        <translation>12.5 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="25"/>
        <source>CTCSS %1 Гц</source>
        <translation>CTCSS %1 Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="30"/>
        <source>DCS %1, полярность прямая (D%1N)</source>
        <translation>DCS %1, normal polarity (D%1N)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="33"/>
        <source>нет</source>
        <comment>no subtone</comment>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="38"/>
        <source>нет</source>
        <comment>no call tone</comment>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="42"/>
        <source>да</source>
        <comment>answer</comment>
        <translation>yes</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="43"/>
        <source>нет</source>
        <comment>answer</comment>
        <translation>no</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="49"/>
        <source>%1 Вт (уровень %2)</source>
        <translation>%1 W (level %2)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="59"/>
        <source>Ячейка памяти радиостанции (0–199)</source>
        <translation>Memory slot of the radio (0–199)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="61"/>
        <source>Номер канала на индикаторе радиостанции (0–99)</source>
        <translation>Channel number on the radio&apos;s display (0–99)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="64"/>
        <source>Полоса канала при приеме и передаче, кГц</source>
        <translation>Channel width on receive and transmit, kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="67"/>
        <source>Рабочая частота приема и передачи, Гц</source>
        <translation>Receive and transmit frequency, Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="69"/>
        <source>Субтон приема и передачи: тон CTCSS (Гц) или код DCS</source>
        <translation>Receive and transmit CTCSS tone (Hz) or DCS code</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="72"/>
        <source>Вызывной тон приема и передачи, Гц</source>
        <translation>Receive and transmit call tone, Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="74"/>
        <source>Порог шумоподавителя (L1–L8)</source>
        <translation>Squelch level (L1–L8)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="76"/>
        <source>Мощность передатчика: минимальная и максимальная, Вт</source>
        <translation>Transmit power: minimum and maximum, W</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="79"/>
        <source>Рабочий канал: доступен для выбора на радиостанции</source>
        <translation>Active channel: can be selected on the radio</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="82"/>
        <source>Сканируемый канал: входит в список сканирования</source>
        <translation>Scanned channel: in the scan list</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="85"/>
        <source>УПР: устройство преобразования речи включено</source>
        <translation>Scrambler: voice scrambler on</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="88"/>
        <source>Время непрерывной передачи ограничено</source>
        <translation>Continuous transmit time limited</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="90"/>
        <source>Передача на занятом канале разрешена</source>
        <translation>Transmit on a busy channel allowed</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="95"/>
        <source>Дополнительная функция Ф%1 (назначение зависит от опций радиостанции)</source>
        <translation>Additional function F%1 (its use depends on the radio&apos;s options)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="105"/>
        <source>Ячейка %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="106"/>
        <source>Ячейка %1 (пусто)</source>
        <translation>Slot %1 (empty)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="112"/>
        <source>Номер канала на индикаторе: %1</source>
        <translation>Display channel number: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="115"/>
        <source>Полоса приема: %1
Полоса передачи: %2</source>
        <translation>RX channel width: %1
TX channel width: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="118"/>
        <source>Частота приема: %1
Частота передачи: %2</source>
        <translation>RX frequency: %1
TX frequency: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="122"/>
        <source>Субтон приема: %1
Субтон передачи: %2</source>
        <translation>RX CTCSS/DCS: %1
TX CTCSS/DCS: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="125"/>
        <source>Вызывной тон приема: %1
Вызывной тон передачи: %2</source>
        <translation>RX call tone: %1
TX call tone: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="130"/>
        <source>Порог ШП: L%1 (общий для всех каналов, см. Настройки)</source>
        <translation>Squelch level: L%1 (common to all channels, see Settings)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="133"/>
        <source>Порог ШП: L%1</source>
        <translation>Squelch level: L%1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="136"/>
        <source>Мощность мин.: %1
Мощность макс.: %2
(общая для всех каналов, см. Настройки)</source>
        <translation>Power min.: %1
Power max.: %2
(common to all channels, see Settings)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="140"/>
        <source>Мощность мин.: %1
Мощность макс.: %2</source>
        <translation>Power min.: %1
Power max.: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="143"/>
        <source>Рабочий канал: %1</source>
        <translation>Active channel: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="146"/>
        <source>Сканируемый канал: %1</source>
        <translation>Scanned channel: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="149"/>
        <source>УПР: %1</source>
        <translation>Scrambler: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="151"/>
        <source>Время передачи ограничено: %1</source>
        <translation>TX time limited: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="154"/>
        <source>Передача на занятом канале разрешена: %1</source>
        <translation>TX on busy channel allowed: %1</translation>
    </message>
</context>
<context>
    <name>HistoryActions</name>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="22"/>
        <source>Журнал программирования…</source>
        <translation>Programming History…</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="25"/>
        <source>Журнал и резервные копии…</source>
        <translation>History and Backups…</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="108"/>
        <source>Записи, ожидавшие на этом рабочем месте, внесены в журнал: %1.</source>
        <translation>Records that were waiting on this bench have been entered in the history: %1.</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="111"/>
        <source>Журнал недоступен (%1); запись сохранена на этом рабочем месте и будет внесена при следующей операции.</source>
        <translation>History unavailable (%1); the record is kept on this bench and will be entered at the next operation.</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="115"/>
        <source>Операция не записана в журнал: %1</source>
        <translation>Operation not recorded in the history: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="144"/>
        <location filename="../src/ui/HistoryActions.cpp" line="156"/>
        <source>Резервная копия не прочитана: %1</source>
        <translation>Backup not read: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="151"/>
        <source>Резервная копия не прочитана: в журнале нет копии %1</source>
        <translation>Backup not read: the history holds no backup %1</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="160"/>
        <source>Резервная копия повреждена, в станцию ничего не записано: %1</source>
        <translation>The backup is damaged; nothing was written to the radio: %1</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="29"/>
        <source>выполнено</source>
        <translation>done</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="30"/>
        <source>отказ</source>
        <translation>refused</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="31"/>
        <source>ошибка связи</source>
        <translation>link error</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="32"/>
        <source>ошибка в таблице</source>
        <translation>table error</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="33"/>
        <source>порт не открыт</source>
        <translation>port not opened</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="34"/>
        <source>прервано</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="35"/>
        <source>резервная копия не сохранена</source>
        <translation>backup not saved</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="36"/>
        <source>проверка не пройдена</source>
        <translation>verify failed</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="48"/>
        <source>информация</source>
        <translation>info</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="49"/>
        <source>чтение</source>
        <translation>read</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="50"/>
        <source>запись</source>
        <translation>write</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="51"/>
        <source>восстановление</source>
        <translation>restore</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="53"/>
        <source>%1 (пробная)</source>
        <translation>%1 (dry run)</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="61"/>
        <source>Журнал программирования</source>
        <translation>Programming History</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="64"/>
        <source>Серийный номер:</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="67"/>
        <source>все станции</source>
        <translation>all radios</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="72"/>
        <source>начиная с</source>
        <translation>since</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="80"/>
        <source>Показать</source>
        <translation>Show</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="88"/>
        <source>Время (UTC)</source>
        <translation>Time (UTC)</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="88"/>
        <source>Рабочее место</source>
        <translation>Bench</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="88"/>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="88"/>
        <source>Операция</source>
        <translation>Operation</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="89"/>
        <source>Серийный номер</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="89"/>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="89"/>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="89"/>
        <source>Резервная копия</source>
        <translation>Backup</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="89"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="101"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="118"/>
        <source>Серийный номер — число.</source>
        <translation>Serial number must be numeric.</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="133"/>
        <source>Журнал: %1. Записей: %2</source>
        <translation>History: %1. Records: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="134"/>
        <source>Журнал недоступен: %1. Записей: %2</source>
        <translation>History unavailable: %1. Records: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryWindow.cpp" line="142"/>
        <source>%1 (ожидает)</source>
        <translation>%1 (waiting)</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <location filename="../src/ui/LanguageMenu.cpp" line="20"/>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../src/ui/LanguageMenu.cpp" line="14"/>
        <source>Язык сменится при следующем запуске программы.</source>
        <translation>The language will change the next time the program starts.</translation>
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
    <name>ProblemListDialog</name>
    <message>
        <location filename="../src/ui/ProblemListDialog.cpp" line="38"/>
        <source>Копировать</source>
        <translation>Copy</translation>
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
        <location filename="../src/report/ProgrammingReport.cpp" line="136"/>
        <source>Отчёт о восстановлении радиостанции</source>
        <translation>Radio Restore Report</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="138"/>
        <source>Отчёт о программировании радиостанции</source>
        <translation>Radio Programming Report</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="161"/>
        <source>Тип радиостанции</source>
        <translation>Radio type</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="164"/>
        <source>Серийный номер</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="166"/>
        <source>не сообщён радиостанцией</source>
        <translation>not reported by the radio</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="168"/>
        <source>Версия прошивки</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="169"/>
        <source>Счётчик программирований</source>
        <translation>Programming count</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="171"/>
        <source>Операция</source>
        <translation>Operation</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="172"/>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="174"/>
        <source>Рабочее место</source>
        <translation>Bench</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="175"/>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="176"/>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="177"/>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="181"/>
        <source>Восстановлено из резервной копии</source>
        <translation>Restored from backup</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="184"/>
        <source>Файл конфигурации</source>
        <translation>Configuration file</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="186"/>
        <source>SHA-256 файла</source>
        <translation>File SHA-256</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="190"/>
        <source>План</source>
        <translation>Plan</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="191"/>
        <source>%1, строка %2</source>
        <translation>%1, row %2</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="195"/>
        <source>Записанные таблицы</source>
        <translation>Tables written</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="197"/>
        <source>Таблицы без изменений</source>
        <translation>Tables unchanged</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="200"/>
        <source>Изменено каналов</source>
        <translation>Channels changed</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="203"/>
        <source>Изменено параметров настроек</source>
        <translation>Settings changed</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="207"/>
        <source>Проверка записи</source>
        <translation>Verify</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="208"/>
        <source>Резервная копия перед записью</source>
        <translation>Backup before writing</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="211"/>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="213"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="215"/>
        <source>Запись в журнале</source>
        <translation>History record</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="297"/>
        <source>Программирование выполнил: %1</source>
        <translation>Programmed by: %1</translation>
    </message>
    <message>
        <location filename="../src/report/ProgrammingReport.cpp" line="302"/>
        <source>Радиостанцию получил: %1</source>
        <translation>Radio received by: %1</translation>
    </message>
</context>
<context>
    <name>RadioActions</name>
    <message>
        <location filename="../src/ui/RadioActions.cpp" line="44"/>
        <source>Запись прервана. Станция может содержать частично записанные таблицы.</source>
        <translation>Writing was interrupted. The radio may hold partly written tables.</translation>
    </message>
    <message>
        <location filename="../src/ui/RadioActions.cpp" line="46"/>
        <source>Запись прервана. Станция может содержать частично записанные таблицы.
Резервная копия: %1</source>
        <translation>Writing was interrupted. The radio may hold partly written tables.
Backup: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/RadioActions.cpp" line="75"/>
        <source>Выбранный диапазон частот не совпадает с диапазоном частот радиостанции</source>
        <translation>The selected frequency range does not match the radio&apos;s frequency range</translation>
    </message>
    <message>
        <location filename="../src/ui/RadioActions.cpp" line="123"/>
        <source>Резервных копий этой станции нет.</source>
        <translation>There are no backups of this radio.</translation>
    </message>
    <message>
        <location filename="../src/ui/RadioActions.cpp" line="136"/>
        <source>Записать в станцию резервную копию от %1? Таблицы станции будут заменены.</source>
        <translation>Write the backup of %1 to the radio? The radio&apos;s tables will be replaced.</translation>
    </message>
    <message>
        <location filename="../src/ui/RadioActions.cpp" line="153"/>
        <source>Резервная копия повреждена, в станцию ничего не записано: %1</source>
        <translation>The backup is damaged, nothing was written to the radio: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/RadioActions.cpp" line="158"/>
        <source>Резервная копия не прочитана: %1</source>
        <translation>The backup could not be read: %1</translation>
    </message>
</context>
<context>
    <name>RangeListNotice</name>
    <message>
        <location filename="../src/ui/RangeListNotice.cpp" line="26"/>
        <source>Ожидание (до %1 с): список диапазонов частот %2 сохраняет другая программа. Если она остановлена, продолжите или закройте ее.</source>
        <translation>Waiting (up to %1 s): another program is saving the frequency range list %2. If it has stopped, resume or close it.</translation>
    </message>
    <message>
        <location filename="../src/ui/RangeListNotice.cpp" line="33"/>
        <source>Другая программа держала список диапазонов частот %1 заблокированным %2 с: список сохранен без блокировки, с проверкой, что наборы других программ не потеряны.</source>
        <translation>Another program kept the frequency range list %1 locked for %2 s: the list was saved without a lock, checking that other programs&apos; range sets were not lost.</translation>
    </message>
    <message>
        <location filename="../src/ui/RangeListNotice.cpp" line="41"/>
        <source>Не удалось заблокировать список диапазонов частот (%1: %2): список сохранен без блокировки, с проверкой, что наборы других программ не потеряны.</source>
        <translation>Could not lock the frequency range list (%1: %2): the list was saved without a lock, checking that other programs&apos; range sets were not lost.</translation>
    </message>
    <message>
        <location filename="../src/ui/RangeListNotice.cpp" line="48"/>
        <source>Список диапазонов частот %1 не сохранен (%2). Наборы диапазонов, встреченные в этом сеансе, не запомнены.</source>
        <translation>The frequency range list %1 was not saved (%2). The range sets met in this session were not remembered.</translation>
    </message>
</context>
<context>
    <name>Screenshots</name>
    <message>
        <location filename="../src/ui/main.cpp" line="151"/>
        <source>Чтение ...</source>
        <translation>Reading ...</translation>
    </message>
    <message>
        <location filename="../src/ui/main.cpp" line="152"/>
        <source>Порт COM1 открыт.
Информация о станции получена.
Чтение ...</source>
        <translation>Port COM1 opened.
Radio information received.
Reading ...</translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="104"/>
        <source>Пассивен всегда</source>
        <translation>Always inactive</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="105"/>
        <source>Активен всегда</source>
        <translation>Always active</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="106"/>
        <source>Активен при приеме полезного сигнала</source>
        <translation>Active while a signal is received</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="107"/>
        <source>Активен при недостаточной мощности</source>
        <translation>Active on low TX power</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="108"/>
        <source>Активен при рассогласовании антенны</source>
        <translation>Active on antenna mismatch</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="109"/>
        <source>Активен при срыве ФАПЧ</source>
        <translation>Active on PLL unlock</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="110"/>
        <source>Активен при перегреве передатчика</source>
        <translation>Active on transmitter overheating</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="111"/>
        <source>Активен при готовности передатчика</source>
        <translation>Active when the transmitter is ready</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="112"/>
        <source>Активен при готовности приемника</source>
        <translation>Active when the receiver is ready</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="140"/>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="151"/>
        <source>Приоритетный, банк 1</source>
        <translation>Priority, bank 1</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="152"/>
        <source>Приоритетный, банк 2</source>
        <translation>Priority, bank 2</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="153"/>
        <source>Стартовый</source>
        <translation>Startup</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="156"/>
        <source>Приоритетный</source>
        <translation>Priority</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="166"/>
        <source>Текущая мощность передачи</source>
        <translation>Current TX power</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="169"/>
        <source>Максимальная</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="171"/>
        <source>Минимальная</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="178"/>
        <source>Шумоподавитель</source>
        <translation>Squelch</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="181"/>
        <source>Включен</source>
        <translation>On</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="183"/>
        <source>Адаптивная громкость</source>
        <translation>Adaptive volume</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="184"/>
        <source>Цифровой режим</source>
        <translation>Digital mode</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="187"/>
        <location filename="../src/ui/SettingsPages.cpp" line="325"/>
        <source>Индивидуально по каналам</source>
        <translation>Per channel</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="187"/>
        <source>Общий на все каналы</source>
        <translation>Same for all channels</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="203"/>
        <source>Яркость</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="211"/>
        <source>Индикация</source>
        <translation>Display</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="214"/>
        <source>Подсветка кнопок</source>
        <translation>Key backlight</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="220"/>
        <source>Громкость</source>
        <translation>Volume</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="226"/>
        <source>Звук нажатия кнопок</source>
        <translation>Key beep</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="238"/>
        <source>Мин</source>
        <translation>Min</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="241"/>
        <source>Макс</source>
        <translation>Max</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="272"/>
        <source>Текущий уровень громкости</source>
        <translation>Current volume level</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="276"/>
        <source>Включить внешний динамик</source>
        <translation>External speaker on</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="282"/>
        <source>Ограничение времени непрерывной передачи</source>
        <translation>Continuous transmit time limit</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="287"/>
        <source>Длительность передачи</source>
        <translation>Transmit time</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="289"/>
        <location filename="../src/ui/SettingsPages.cpp" line="299"/>
        <source>Длительность паузы</source>
        <translation>Pause time</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="291"/>
        <source>От 0 до 900 секунд</source>
        <translation>0 to 900 seconds</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="295"/>
        <source>Сканирование</source>
        <translation>Scan</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="301"/>
        <source>От 0 до 60 секунд</source>
        <translation>0 to 60 seconds</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="306"/>
        <source>Чувствительность микрофона гарнитуры (мВ)</source>
        <translation>Headset microphone sensitivity (mV)</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="321"/>
        <source>Мощность передатчика</source>
        <translation>TX power</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="325"/>
        <source>Общая на все каналы</source>
        <translation>Same for all channels</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="327"/>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="334"/>
        <source>Защита от перегрева передатчика</source>
        <translation>Transmitter overheat protection</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="336"/>
        <source>Автоматически снижает мощность при перегреве выше 70 градусов</source>
        <translation>Lowers the power automatically when the transmitter is hotter than 70 °C</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="415"/>
        <source>Идентификатор станции</source>
        <translation>Radio ID</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="420"/>
        <source>Блокировать кнопки панели управления</source>
        <translation>Lock the front panel keys</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="422"/>
        <source>Прослушивание передаваемого сигнала</source>
        <translation>Monitor the transmitted audio</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="424"/>
        <source>Отключение посткоррекции принимаемого сигнала</source>
        <translation>Receive de-emphasis off</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="432"/>
        <source>Включить станцию в режим приема</source>
        <translation>Start in receive mode</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="432"/>
        <source>Восстановить состояние</source>
        <translation>Restore the last state</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="433"/>
        <source>При подаче питания</source>
        <translation>At power-on</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="438"/>
        <source>Плата расширения M72</source>
        <translation>M72 expansion board</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="442"/>
        <source>Мультиплексированный канал управления</source>
        <translation>Multiplexed control channel</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="445"/>
        <source>+5В: НЕТ   принимаемого сигнала</source>
        <translation>+5 V: NO received signal</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="445"/>
        <source>+5В: ЕСТЬ принимаемый  сигнал</source>
        <translation>+5 V: received signal PRESENT</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="453"/>
        <source>Вывод DB15.14</source>
        <translation>Pin DB15.14</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="455"/>
        <source>Вывод Output1 (DB15.6)</source>
        <translation>Output1 pin (DB15.6)</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="457"/>
        <source>Вывод Output2 (DB15.1)</source>
        <translation>Output2 pin (DB15.1)</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="459"/>
        <source>Вывод Output3 (DB15.5)</source>
        <translation>Output3 pin (DB15.5)</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="464"/>
        <source>Ретранслятор</source>
        <translation>Repeater</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="468"/>
        <source>Задержка выключения передатчика</source>
        <translation>Transmitter off delay</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="470"/>
        <source>(от 0 до 60 секунд)</source>
        <translation>(0 to 60 seconds)</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="698"/>
        <source>мин: %1Вт / макс: %2Вт</source>
        <translation>min: %1 W / max: %2 W</translation>
    </message>
</context>
<context>
    <name>StoreSettingsDialog</name>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="14"/>
        <source>Журнал и резервные копии</source>
        <translation>History and Backups</translation>
    </message>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="17"/>
        <source>Журнал программирования и резервные копии хранятся в базе данных: в файле SQLite на этом рабочем месте (sqlite:ПУТЬ) или на сервере PostgreSQL мастерской (postgresql://пользователь@сервер/база; пароль лучше хранить в ~/.pgpass). Пустое поле — место по умолчанию.</source>
        <translation>The programming history and the backups are kept in a database: in an SQLite file on this bench (sqlite:PATH) or on the workshop&apos;s PostgreSQL server (postgresql://user@server/database; the password is best kept in ~/.pgpass). Leave the field empty for the default location.</translation>
    </message>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="33"/>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="34"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="35"/>
        <source>По умолчанию</source>
        <translation>Default</translation>
    </message>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="43"/>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="65"/>
        <source>Неверное место: %1</source>
        <translation>Invalid location: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="63"/>
        <source>Место по умолчанию неизвестно: задайте его.</source>
        <translation>The default location is unknown: please enter one.</translation>
    </message>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="67"/>
        <source>Журнал: файл %1</source>
        <translation>History: file %1</translation>
    </message>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="70"/>
        <source>Журнал: сервер PostgreSQL %1</source>
        <translation>History: PostgreSQL server %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="56"/>
        <source>Программатор каналов и настроек мобильных радиостанций</source>
        <translation>Channel and settings programmer for mobile radios</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="90"/>
        <source>Программатор радиостанции &quot;ЗЕВРАН 5Т-17ЛМ&quot;</source>
        <translation>Programmer for the &quot;ZEVRAN 5T-17LM&quot; radio</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="209"/>
        <source>Создать</source>
        <translation>New</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="211"/>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="213"/>
        <source>Сохранить как</source>
        <translation>Save As</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="214"/>
        <source>Сохранить как ...</source>
        <translation>Save As ...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="216"/>
        <source>Экспорт в Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="217"/>
        <source>Экспорт в &amp;Excel</source>
        <translation>Export to &amp;Excel</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="219"/>
        <source>Импорт каналов из CSV…</source>
        <translation>Import Channels from CSV…</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="221"/>
        <source>Экспорт каналов в CSV…</source>
        <translation>Export Channels to CSV…</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="223"/>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="225"/>
        <source>Прочитать из радиостанции</source>
        <translation>Read from Radio</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="226"/>
        <source>Прочитать</source>
        <translation>Read</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="228"/>
        <source>Записать в радиостанцию</source>
        <translation>Write to Radio</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="229"/>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="231"/>
        <source>Выбрать COM порт</source>
        <translation>Select COM Port</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="232"/>
        <source>Выбрать &amp;COM порт</source>
        <translation>Select &amp;COM Port</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="235"/>
        <source>Выбрать диапазон частот</source>
        <translation>Select Frequency Range</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="239"/>
        <source>Программатор волновой сети</source>
        <translation>Wave Network Programmer</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="241"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="266"/>
        <source>Восстановить из резервной копии…</source>
        <translation>Restore from Backup…</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="276"/>
        <source>Резервная копия перед записью</source>
        <translation>Backup Before Writing</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="278"/>
        <source>Проверка после записи</source>
        <translation>Verify After Writing</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="290"/>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="294"/>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="305"/>
        <source>Найти…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="307"/>
        <source>Найти далее</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="309"/>
        <source>Найти ранее</source>
        <translation>Find Previous</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="317"/>
        <source>Только занятые ячейки</source>
        <translation>Used Slots Only</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="331"/>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="335"/>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="349"/>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="358"/>
        <source>Последние файлы</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="362"/>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="376"/>
        <source>Радиостанция</source>
        <translation>Radio</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="382"/>
        <source>Установки</source>
        <translation>Options</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="459"/>
        <source>переключение флага канала %1</source>
        <translation>flag toggle of channel %1</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="493"/>
        <source>Каналы</source>
        <translation>Channels</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="494"/>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="495"/>
        <source>Настройки 2</source>
        <translation>Settings 2</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="496"/>
        <source>Информация о радиостанции</source>
        <translation>Radio Information</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="596"/>
        <source>Порт %1 не найден, выбран COM%2</source>
        <translation>Port %1 not found, COM%2 selected</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="597"/>
        <source>Порт %1 не найден</source>
        <translation>Port %1 not found</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="714"/>
        <source>Для программирования станции необходим другой программатор [%1]</source>
        <translation>This radio needs another programmer [%1]</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="828"/>
        <source>изменение</source>
        <translation>change</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="937"/>
        <source>При смене диапазона будут удалены каналы: %1. Продолжить?</source>
        <translation>Changing the range will delete channels: %1. Continue?</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="943"/>
        <source>смену диапазона (удалено каналов: %1)</source>
        <translation>range change (channels deleted: %1)</translation>
    </message>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="944"/>
        <source>смену диапазона</source>
        <translation>range change</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <location filename="../src/ui/About.cpp" line="28"/>
        <location filename="../src/ui/About.cpp" line="32"/>
        <source>Дата сборки ?</source>
        <translation>Build date ?</translation>
    </message>
    <message>
        <location filename="../src/ui/About.cpp" line="34"/>
        <source>Дата сборки %1.%2.%3</source>
        <translation>Build date %1.%2.%3</translation>
    </message>
    <message>
        <location filename="../src/ui/About.cpp" line="41"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../src/ui/About.cpp" line="45"/>
        <source>Программатор каналов и настроек</source>
        <translation>Channel and settings programmer</translation>
    </message>
    <message>
        <location filename="../src/ui/About.cpp" line="82"/>
        <source>мобильных радиостанций</source>
        <translation>for mobile radios</translation>
    </message>
    <message>
        <location filename="../src/ui/About.cpp" line="84"/>
        <source>Версия %1 %2</source>
        <translation>Version %1 %2</translation>
    </message>
    <message>
        <location filename="../src/ui/About.cpp" line="88"/>
        <source>Версия таблицы каналов %1.%2</source>
        <translation>Channel table version %1.%2</translation>
    </message>
    <message>
        <location filename="../src/ui/About.cpp" line="90"/>
        <source>Версия таблицы настроек %1.%2</source>
        <translation>Settings table version %1.%2</translation>
    </message>
</context>
<context>
    <name>TFormChan</name>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="117"/>
        <source>см. Настройки</source>
        <translation>see Settings</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="129"/>
        <source>Номер канала на индикаторе (0-99)</source>
        <translation>Channel number on the display (0-99)</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="156"/>
        <source>Рабочая частота (Гц)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="159"/>
        <source>Разрешить прием на канале</source>
        <translation>Allow receive on the channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="160"/>
        <source>Частота приема</source>
        <translation>RX frequency</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="163"/>
        <source>Разрешить передачу на канале</source>
        <translation>Allow transmit on the channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="164"/>
        <source>Частота передачи</source>
        <translation>TX frequency</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="179"/>
        <source>Полоса</source>
        <translation>Channel width</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="181"/>
        <source>Полоса приема</source>
        <translation>RX channel width</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="182"/>
        <source>Полоса передачи</source>
        <translation>TX channel width</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="184"/>
        <source>12,5 кГц</source>
        <translation>12.5 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="184"/>
        <source>25,0 кГц</source>
        <translation>25.0 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="193"/>
        <source>Субтон</source>
        <translation>CTCSS/DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="196"/>
        <source>Субтон приема</source>
        <translation>RX CTCSS/DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="198"/>
        <source>Субтон передачи</source>
        <translation>TX CTCSS/DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="200"/>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="216"/>
        <source>Вызывной тон (Гц)</source>
        <translation>Call tone (Hz)</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="219"/>
        <source>Разрешить детектор вызывного тона при приеме</source>
        <translation>Detect the call tone on receive</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="220"/>
        <source>Вызывной тон приема</source>
        <translation>RX call tone</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="223"/>
        <source>Разрешить передачу вызывного тона</source>
        <translation>Send the call tone on transmit</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="224"/>
        <source>Вызывной тон передачи</source>
        <translation>TX call tone</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="237"/>
        <source>Порог ШП</source>
        <translation>Squelch level</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="250"/>
        <source>Мощность передатчика</source>
        <translation>TX power</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="255"/>
        <source>Мин:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="257"/>
        <source>Макс:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="265"/>
        <source>Флаги</source>
        <translation>Flags</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="267"/>
        <source>Рабочий канал</source>
        <translation>Active channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="268"/>
        <source>Сканируемый канал</source>
        <translation>Scanned channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="269"/>
        <source>УПР (Устройство преобразования речи)</source>
        <translation>Scrambler (voice scrambling device)</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="272"/>
        <source>Время передачи ограничено</source>
        <translation>Transmit time limited</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="273"/>
        <source>Передача на занятом канале разрешена</source>
        <translation>Transmit on a busy channel allowed</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="282"/>
        <source>Дополнительные функции</source>
        <translation>Additional functions</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="284"/>
        <source>Назначение флагов зависит от набора дополнительных опций, установленных в радиостанцию</source>
        <translation>What the flags do depends on the options installed in the radio</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="309"/>
        <source>Предыдущий канал</source>
        <translation>Previous channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="310"/>
        <source>Сохранить и перейти к предыдущему каналу</source>
        <translation>Save and go to the previous channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="311"/>
        <source>Следующий канал</source>
        <translation>Next channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="312"/>
        <source>Сохранить и перейти к следующему каналу</source>
        <translation>Save and go to the next channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="314"/>
        <source>Удалить канал</source>
        <translation>Delete channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="314"/>
        <source>Очистить содержимое канала</source>
        <translation>Clear the channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="315"/>
        <source>Загрузить из канала</source>
        <translation>Load from channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="316"/>
        <source>Загрузить копию из канала номер ...</source>
        <translation>Load a copy from channel number ...</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="317"/>
        <source>Сохранить в канал</source>
        <translation>Save to channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="318"/>
        <source>Сохранить копию в канал номер ...</source>
        <translation>Save a copy to channel number ...</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="320"/>
        <source>Номер канала для загрузки копии</source>
        <translation>Channel number to load the copy from</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="322"/>
        <source>Номер канала для сохранения копии</source>
        <translation>Channel number to save the copy to</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="329"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="352"/>
        <source>Внимание!!! Корректный прием на частоте 41.9МГц обеспечивается только с аппаратной опцией №25!</source>
        <translation>Warning!!! Correct reception on 41.9 MHz needs hardware option No. 25!</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="541"/>
        <source>%1 Вт</source>
        <translation>%1 W</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="550"/>
        <source>Ячейка %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="824"/>
        <source>%1 Гц</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="1042"/>
        <source>Таблица каналов версии 1.0 не хранит номер канала: радиостанция показывает номер ячейки</source>
        <translation>A version 1.0 channel table does not store the channel number: the radio shows the slot number</translation>
    </message>
</context>
<context>
    <name>TFormComPort</name>
    <message>
        <location filename="../src/ui/FormCom.cpp" line="58"/>
        <source>COM порт</source>
        <translation>COM Port</translation>
    </message>
    <message>
        <location filename="../src/ui/FormCom.cpp" line="67"/>
        <source>Выбрать</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../src/ui/FormCom.cpp" line="70"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormFreqRange</name>
    <message>
        <location filename="../src/ui/FormFreqRange.cpp" line="12"/>
        <source>Диапазон частот</source>
        <translation>Frequency Range</translation>
    </message>
    <message>
        <location filename="../src/ui/FormFreqRange.cpp" line="17"/>
        <source>Выбрать</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../src/ui/FormFreqRange.cpp" line="20"/>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormProgress</name>
    <message>
        <location filename="../src/ui/FormProgress.cpp" line="168"/>
        <source>не все каналы записаны</source>
        <translation>not all channels written</translation>
    </message>
    <message>
        <location filename="../src/ui/FormProgress.cpp" line="171"/>
        <source>прервано</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <location filename="../src/ui/FormProgress.cpp" line="173"/>
        <source>проверка не пройдена</source>
        <translation>verify failed</translation>
    </message>
    <message>
        <location filename="../src/ui/FormProgress.cpp" line="175"/>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <location filename="../src/ui/FormProgress.cpp" line="188"/>
        <source>%1 — %2</source>
        <extracomment>The progress window&apos;s caption after an operation that did not end well: the operation (&quot;Запись&quot;) and what went wrong (&quot;проверка не пройдена&quot;).</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <location filename="../src/ui/FormProgress.cpp" line="116"/>
        <source>Показать изменения</source>
        <translation>Show Changes</translation>
    </message>
</context>
<context>
    <name>TFormRestore</name>
    <message>
        <location filename="../src/ui/FormRestore.cpp" line="12"/>
        <source>Восстановление из резервной копии</source>
        <translation>Restore from Backup</translation>
    </message>
    <message>
        <location filename="../src/ui/FormRestore.cpp" line="14"/>
        <source>Резервные копии подключённой станции:</source>
        <translation>Backups of the connected radio:</translation>
    </message>
    <message>
        <location filename="../src/ui/FormRestore.cpp" line="20"/>
        <source>Дата и время</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <location filename="../src/ui/FormRestore.cpp" line="20"/>
        <source>Программирований</source>
        <translation>Programmings</translation>
    </message>
    <message>
        <location filename="../src/ui/FormRestore.cpp" line="20"/>
        <source>Каналов</source>
        <translation>Channels</translation>
    </message>
    <message>
        <location filename="../src/ui/FormRestore.cpp" line="30"/>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../src/ui/FormRestore.cpp" line="32"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <location filename="../src/ui/main.cpp" line="24"/>
        <source>Использование: zorvex-prog [ПАРАМЕТРЫ] [ФАЙЛ.xml]

Программатор мобильных УКВ радиостанций ЗЕВРАН 5Т-17ЛМ. Через последовательный порт
считывает из радиостанции две таблицы каналов и таблицу настроек, позволяет изменить
200 каналов и настройки станции и записывает их обратно. Конфигурации хранятся в файлах
XML; ФАЙЛ.xml, если он указан, открывается при запуске. Список каналов выгружается
в электронную таблицу.

Параметры:
  -h, --help       показать эту справку и выйти
  -V, --version    показать название и версию программы и выйти
      --lang en|ru язык программы в этом запуске: en - английский, ru - русский
                   (без параметра - язык, выбранный в меню &quot;Установки → Язык&quot;)
Принимаются и стандартные параметры Qt, например -platform offscreen.

Порты COM1-COM32 - это устройства /dev/ttyS0-/dev/ttyS31, COM33-COM64 -
/dev/ttyUSB0-/dev/ttyUSB31, COM65-COM96 - /dev/ttyACM0-/dev/ttyACM31. Переменная
окружения ZORVEX_COMn=УСТРОЙСТВО ставит за номер n любое устройство, например
ZORVEX_COM97=/dev/pts/5 - имитатор радиостанции zorvex-radio-sim.
</source>
        <translation>Usage: zorvex-prog [OPTIONS] [FILE.xml]

Programmer for ZEVRAN 5T-17LM mobile VHF radios. Over a serial port it reads the
radio&apos;s two channel tables and its settings table, lets you edit the 200 channels
and the radio&apos;s settings and writes them back. Configurations are kept in XML
files; FILE.xml, when given, is opened at start. The channel list can be exported
to a spreadsheet.

Options:
  -h, --help       show this help and exit
  -V, --version    show the program&apos;s name and version and exit
      --lang en|ru the language of this run: en - English, ru - Russian
                   (without it - the language chosen in &quot;Options → Language&quot;)
Qt&apos;s standard options are accepted too, e.g. -platform offscreen.

Ports COM1-COM32 are the devices /dev/ttyS0-/dev/ttyS31, COM33-COM64 -
/dev/ttyUSB0-/dev/ttyUSB31, COM65-COM96 - /dev/ttyACM0-/dev/ttyACM31. The
environment variable ZORVEX_COMn=DEVICE puts any device behind number n, e.g.
ZORVEX_COM97=/dev/pts/5 - the simulated radio zorvex-radio-sim.
</translation>
    </message>
    <message>
        <location filename="../src/ui/main.cpp" line="102"/>
        <location filename="../src/ui/main.cpp" line="188"/>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <location filename="../src/ui/main.cpp" line="172"/>
        <source>zorvex-prog: неизвестный язык &quot;%1&quot; (есть en и ru)
</source>
        <translation>zorvex-prog: unknown language &quot;%1&quot; (there are en and ru)
</translation>
    </message>
</context>
</TS>
