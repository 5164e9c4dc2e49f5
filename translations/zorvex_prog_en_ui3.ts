<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>FileActions</name>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="63"/>
        <source>Изменения каналов и настроек не сохранены в файл.
Сохранить изменения?</source>
        <translation>The changes to channels and settings have not been saved to a file.
Save the changes?</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="66"/>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="67"/>
        <source>Не сохранять</source>
        <translation>Don't Save</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="68"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="137"/>
        <source>Строка %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="142"/>
        <source>Файл «%1» прочитан, но в нём найдены ошибки:</source>
        <translation>File “%1” was read, but it contains errors:</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="217"/>
        <source>Файл «%1» не найден.</source>
        <translation>File “%1” not found.</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="229"/>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="281"/>
        <source>Импорт каналов из CSV</source>
        <translation>Import Channels from CSV</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="296"/>
        <source>Каналы не загружены: %1.</source>
        <translation>Channels not loaded: %1.</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="304"/>
        <source>Каналы не загружены: в списке найдены ошибки.</source>
        <translation>Channels not loaded: the list contains errors.</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="307"/>
        <source>импорт каналов из CSV</source>
        <translation>import of channels from CSV</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="309"/>
        <source>Загружено каналов: %1</source>
        <translation>Channels loaded: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="313"/>
        <source>Экспорт каналов в CSV</source>
        <translation>Export Channels to CSV</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="323"/>
        <source>Ошибка при экспорте!!!</source>
        <translation>Export failed!!!</translation>
    </message>
    <message>
        <location filename="../src/ui/FileActions.cpp" line="327"/>
        <source>Экспорт прошел успешно.</source>
        <translation>Export completed successfully.</translation>
    </message>
</context>
<context>
    <name>FileDialogFilter</name>
    <message>
        <location filename="../src/ui/BoundaryText.cpp" line="23"/>
        <source>Настройки радиостанции (*.xml)</source>
        <translation>Radio settings (*.xml)</translation>
    </message>
    <message>
        <location filename="../src/ui/BoundaryText.cpp" line="24"/>
        <source>Таблица Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <location filename="../src/ui/BoundaryText.cpp" line="25"/>
        <source>Список каналов CSV (*.csv)</source>
        <translation>CSV channel list (*.csv)</translation>
    </message>
    <message>
        <location filename="../src/ui/BoundaryText.cpp" line="26"/>
        <source>План парка CSV (*.csv)</source>
        <translation>CSV fleet plan (*.csv)</translation>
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
    <name>FleetPlanActions</name>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="33"/>
        <source>Открыть план парка…</source>
        <translation>Open Fleet Plan…</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="36"/>
        <source>Закрыть план парка</source>
        <translation>Close Fleet Plan</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="40"/>
        <source>Записывать все таблицы</source>
        <translation>Write All Tables</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="44"/>
        <source>Записывать и таблицы каналов, которые в станции уже точно такие же</source>
        <translation>Also write the channel tables that are already the same in the radio</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="83"/>
        <source>План парка: %1 (станций: %2)</source>
        <translation>Fleet plan: %1 (radios: %2)</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="104"/>
        <source>План парка не прочитан: %1</source>
        <translation>Fleet plan not read: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="110"/>
        <source>План парка «%1» не загружен: в нём найдены ошибки.</source>
        <translation>Fleet plan “%1” not loaded: it contains errors.</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="115"/>
        <source>… и еще ошибок: %1</source>
        <translation>… and %1 more errors</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="162"/>
        <source>Станция не сообщает серийного номера, в плане парка «%1» её нет. Запись не выполнена, станция не изменена.</source>
        <translation>The radio does not report a serial number, so it is not in fleet plan “%1”. Nothing was written; the radio is unchanged.</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="166"/>
        <source>Станции с серийным номером %1 нет в плане парка «%2». Запись не выполнена, станция не изменена.</source>
        <translation>No radio with serial number %1 in fleet plan “%2”. Nothing was written; the radio is unchanged.</translation>
    </message>
    <message>
        <location filename="../src/ui/FleetPlanActions.cpp" line="171"/>
        <source>Файл конфигурации из плана парка «%1» для этой станции не прочитан (подробности в журнале). Станция не изменена.</source>
        <translation>The configuration file for this radio from fleet plan “%1” could not be read (details in the log). The radio is unchanged.</translation>
    </message>
</context>
<context>
    <name>GridActions</name>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="34"/>
        <source>Копировать строки в буфер обмена</source>
        <translation>Copy Rows to Clipboard</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="39"/>
        <source>Вставить строки из буфера обмена</source>
        <translation>Paste Rows from Clipboard</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="44"/>
        <source>Вставить пустую ячейку</source>
        <translation>Insert Empty Slot</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="49"/>
        <source>Удалить ячейку со сдвигом</source>
        <translation>Delete Slot and Shift Up</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="81"/>
        <source>Сбросить вид</source>
        <translation>Reset View</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="97"/>
        <source>Вставка из буфера обмена</source>
        <translation>Paste from Clipboard</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="107"/>
        <source>Каналы не вставлены: в строках найдены ошибки.</source>
        <translation>Channels not pasted: the rows contain errors.</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="116"/>
        <source>Каналы не вставлены: строк %1, а от ячейки %2 до конца таблицы ячеек %3.</source>
        <translation>Channels not pasted: %1 rows, but only %3 slots from slot %2 to the end of the table.</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="124"/>
        <location filename="../src/ui/GridActions.cpp" line="141"/>
        <location filename="../src/ui/GridActions.cpp" line="159"/>
        <source>изменение</source>
        <translation>change</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="134"/>
        <source>вставку из буфера обмена (каналов: %1)</source>
        <translation>paste from clipboard (channels: %1)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="144"/>
        <source>Пустая ячейка не вставлена: последняя ячейка (%1) занята, её канал выпал бы из таблицы.</source>
        <translation>Empty slot not inserted: the last slot (%1) is used, and its channel would drop out of the table.</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="152"/>
        <source>вставку пустой ячейки %1</source>
        <translation>insert empty slot %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="163"/>
        <source>удаление ячейки %1 со сдвигом</source>
        <translation>delete slot %1 and shift up</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="177"/>
        <source>Номера на индикаторе вставленных каналов уже есть у других каналов (ячейки %1). Присвоить вставленным каналам свободные номера?</source>
        <translation>Other channels already show the display numbers of the pasted channels (slots %1). Give the pasted channels free numbers?</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="199"/>
        <source>%1 (каналов: %2)</source>
        <translation>%1 (channels: %2)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="202"/>
        <source>Значение «%1» не подходит для некоторых каналов, они не изменены:
%2</source>
        <translation>The value “%1” does not suit some channels; they were not changed:
%2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="232"/>
        <source>вставку канала %1</source>
        <translation>paste channel %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="233"/>
        <source>вставку каналов %1–%2</source>
        <translation>paste channels %1–%2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="249"/>
        <location filename="../src/ui/GridActions.cpp" line="318"/>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="249"/>
        <location filename="../src/ui/GridActions.cpp" line="318"/>
        <source>%1: да</source>
        <translation>%1: yes</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="250"/>
        <location filename="../src/ui/GridActions.cpp" line="319"/>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="250"/>
        <location filename="../src/ui/GridActions.cpp" line="284"/>
        <location filename="../src/ui/GridActions.cpp" line="302"/>
        <location filename="../src/ui/GridActions.cpp" line="319"/>
        <source>%1: нет</source>
        <translation>%1: no</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="252"/>
        <source>Рабочий канал</source>
        <translation>Active channel</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="253"/>
        <source>Сканируемый канал</source>
        <translation>Scanned channel</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="254"/>
        <source>Время передачи ограничено</source>
        <translation>Transmit time limited</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="255"/>
        <source>Передача на занятом канале разрешена</source>
        <translation>Transmit on a busy channel allowed</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="259"/>
        <source>Мощность мин.</source>
        <translation>Power min.</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="260"/>
        <source>Мощность макс.</source>
        <translation>Power max.</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="263"/>
        <source>%1 Вт</source>
        <translation>%1 W</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="268"/>
        <source>Порог ШП</source>
        <translation>Squelch level</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="271"/>
        <source>Порог ШП: %1</source>
        <translation>Squelch level: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="274"/>
        <source>Полоса приема</source>
        <translation>RX channel width</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="275"/>
        <source>Полоса передачи</source>
        <translation>TX channel width</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="277"/>
        <source>12,5 кГц</source>
        <translation>12.5 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="277"/>
        <source>%1: 12,5 кГц</source>
        <translation>%1: 12.5 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="278"/>
        <source>25,0 кГц</source>
        <translation>25.0 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="278"/>
        <source>%1: 25,0 кГц</source>
        <translation>%1: 25.0 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="281"/>
        <source>Субтон приема</source>
        <translation>RX CTCSS/DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="282"/>
        <source>Субтон передачи</source>
        <translation>TX CTCSS/DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="284"/>
        <location filename="../src/ui/GridActions.cpp" line="302"/>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="299"/>
        <source>Вызывной тон приема</source>
        <translation>RX call tone</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="300"/>
        <source>Вызывной тон передачи</source>
        <translation>TX call tone</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="303"/>
        <source>Задать…</source>
        <translation>Set…</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="305"/>
        <source>%1, Гц:</source>
        <translation>%1, Hz:</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="308"/>
        <source>%1: %2 Гц</source>
        <translation>%1: %2 Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="312"/>
        <source>Дополнительные функции</source>
        <translation>Additional functions</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="323"/>
        <source>Копировать каналы</source>
        <translation>Copy Channels</translation>
    </message>
    <message>
        <location filename="../src/ui/GridActions.cpp" line="326"/>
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
        <location filename="../src/ui/HistoryActions.cpp" line="98"/>
        <source>Записи, ожидавшие на этом рабочем месте, внесены в журнал: %1.</source>
        <translation>Records that were waiting on this bench have been entered in the history: %1.</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="101"/>
        <source>Журнал недоступен (%1); запись сохранена на этом рабочем месте и будет внесена при следующей операции.</source>
        <translation>History unavailable (%1); the record is kept on this bench and will be entered at the next operation.</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="105"/>
        <source>Операция не записана в журнал: %1</source>
        <translation>Operation not recorded in the history: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="132"/>
        <location filename="../src/ui/HistoryActions.cpp" line="144"/>
        <source>Резервная копия не прочитана: %1</source>
        <translation>Backup not read: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="139"/>
        <source>Резервная копия не прочитана: в журнале нет копии %1</source>
        <translation>Backup not read: the history holds no backup %1</translation>
    </message>
    <message>
        <location filename="../src/ui/HistoryActions.cpp" line="148"/>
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
    <name>StoreSettingsDialog</name>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="14"/>
        <source>Журнал и резервные копии</source>
        <translation>History and Backups</translation>
    </message>
    <message>
        <location filename="../src/ui/StoreSettingsDialog.cpp" line="17"/>
        <source>Журнал программирования и резервные копии хранятся в базе данных: в файле SQLite на этом рабочем месте (sqlite:ПУТЬ) или на сервере PostgreSQL мастерской (postgresql://пользователь@сервер/база; пароль лучше хранить в ~/.pgpass). Пустое поле — место по умолчанию.</source>
        <translation>The programming history and the backups are kept in a database: in an SQLite file on this bench (sqlite:PATH) or on the workshop's PostgreSQL server (postgresql://user@server/database; the password is best kept in ~/.pgpass). Leave the field empty for the default location.</translation>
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
</TS>
