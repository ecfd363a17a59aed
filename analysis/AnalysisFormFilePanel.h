#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

// The file panel of the analysis windows: a drive box drives a folder list, which drives a
// file list whose mask a filter box sets. Listings are read synchronously when the folder or
// the mask changes.

class TFileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TFileListBox(QWidget *parent = nullptr);

    void setDirectory(const QString &folder);
    QString directory() const { return folder_; }
    // Masks separated by ";" ("*.zuz", "*.*"); matched without regard to case.
    void setMask(const QString &mask);
    QString mask() const { return mask_; }
    // Re-reads the folder.
    void update();
    // The selected file's full path; empty when none is selected.
    QString FileName() const;
    // Selects a file of the list by its name; false when the list has no such file.
    bool selectFile(const QString &name);

private:
    QString folder_;
    QString mask_ = QStringLiteral("*.*");
};

class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget *parent = nullptr);

    void setDirectory(const QString &folder);
    QString directory() const { return folder_; }

signals:
    void directoryChanged(const QString &folder);

private:
    QString folder_;
};

class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget *parent = nullptr);

signals:
    void driveChanged(const QString &root);
};

class TFilterComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TFilterComboBox(QWidget *parent = nullptr);

    // "Description|mask|Description|mask..."
    void setFilter(const QString &filter);
    QString Mask() const;

signals:
    void maskChanged(const QString &mask);
};
