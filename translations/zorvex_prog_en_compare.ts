<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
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
    <name>TFormProgress</name>
    <message>
        <location filename="../src/ui/FormProgress.cpp" line="115"/>
        <source>Показать изменения</source>
        <translation>Show Changes</translation>
    </message>
</context>
</TS>
